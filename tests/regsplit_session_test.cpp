// Runs the regsplit dialogue in-process, where the register and the way input arrives can be
// seen and controlled.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "chain_check.h"
#include "console/memory_stream.h"
#include "console/utf8_codec.h"
#include "cp866_text.h"
#include "regsplit/dialogue.h"

namespace {

using testing_support::Utf8;
using testing_support::VerifyChain;

struct Session {
  std::string output;
  int status = 0;
  std::vector<const reg::split::inform*> records;
};

class RegsplitSessionTest : public ::testing::Test {
 protected:
  ~RegsplitSessionTest() override { reg::Clear(reg_); }

  Session Run(std::string_view input, std::size_t chunk = 4096, bool terminal = false) {
    console::StringSource source(input, chunk);
    console::StringSink sink;
    console::Utf8Codec codec;
    console::Terminal term(source, sink, codec, terminal);
    reg::Clear(reg_);
    Session s;
    s.status = regsplit::Run(term, reg_);
    s.output = sink.text;
    EXPECT_TRUE(VerifyChain(reg_, &s.records));
    return s;
  }

  regsplit::Register reg_;
};

const std::string kMenu =
    "Выберите действие\n1-Добавить\n2-Удалить\n3-Просмотреть\n4-Сортировать\n0-Выход\n";
const std::string kClear = "\x1b[H\x1b[2J";

// Tests that input arriving one byte per read, with every Cyrillic letter split across two reads,
// gives the same dialogue as input arriving in large reads, for every scripted session.
TEST_F(RegsplitSessionTest, ByteByByteInputMatchesWholeInput) {
  bool any = false;
  for (const auto& entry : std::filesystem::directory_iterator(TRANSCRIPTS_DIR "/regsplit")) {
    if (entry.path().extension() != ".in") continue;
    std::ifstream file(entry.path(), std::ios::binary);
    std::stringstream input;
    input << file.rdbuf();
    const Session whole = Run(input.str());
    const Session bytes = Run(input.str(), 1);
    EXPECT_EQ(bytes.output, whole.output) << entry.path();
    EXPECT_EQ(bytes.records.size(), whole.records.size()) << entry.path();
    any = true;
  }
  EXPECT_TRUE(any) << "no scripted sessions found";
}

// Tests that on a terminal every screen, the menu included, starts by clearing the screen.
TEST_F(RegsplitSessionTest, EveryScreenStartsWithAClear) {
  const Session s = Run("4 x 0", 4096, true);
  EXPECT_EQ(s.output, kClear + kMenu + kClear + "Таблица пуста" + kClear + kMenu);
}

// Tests that an addition stores the answers as typed and the sign of the padded day, and that an
// addition cut short by the end of input is not appended.
TEST_F(RegsplitSessionTest, OnlyCompleteAdditionsJoinTheRegister) {
  const Session s = Run("1 Иванов Иван Иванович 5 мая 1990\n1 Петров Пётр Петрович 1");
  ASSERT_EQ(s.records.size(), 1u);
  const reg::split::inform& r = *s.records[0];
  EXPECT_EQ(Utf8(r.fam.view()), "Иванов");
  EXPECT_EQ(Utf8(r.b_day.view()), "5");
  EXPECT_EQ(Utf8(r.b_manth.view()), "мая");
  EXPECT_EQ(Utf8(r.zodiak.view()), "телец");
  EXPECT_EQ(s.status, 0);
}

}  // namespace
