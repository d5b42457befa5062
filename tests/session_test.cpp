// Runs both dialogues in-process, where the register and the way input arrives can be seen and
// controlled.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "chain_check.h"
#include "console/memory_stream.h"
#include "console/utf8_codec.h"
#include "cp866_text.h"
#include "file_text.h"
#include "in_process_run.h"
#include "record_fields.h"
#include "regline/dialogue.h"
#include "regsplit/dialogue.h"

namespace {

using testing_support::ReadFile;
using testing_support::Utf8;
using testing_support::VerifyChain;

const std::string kClear = "\x1b[H\x1b[2J";

template <class Register>
struct Session {
  std::string output;
  int status = 0;
  std::vector<const std::remove_pointer_t<decltype(Register::first)>*> records;
};

// Runs a dialogue on in-memory input delivered in reads of at most chunk bytes.
template <class Register, int (*kRun)(console::Terminal&, Register&),
          const dialogue::OutOfMemoryEnding& kOutOfMemory>
class Program {
 public:
  ~Program() { reg::Clear(reg_); }

  Session<Register> Run(std::string_view input, std::size_t chunk = 4096, bool terminal = false) {
    reg::Clear(reg_);
    Session<Register> s;
    s.status = testing_support::RunInProcess(kRun, kOutOfMemory, reg_, input, s.output, nullptr,
                                             chunk, terminal);
    EXPECT_TRUE(VerifyChain(reg_, &s.records));
    return s;
  }

 private:
  Register reg_;
};

using Regsplit = Program<regsplit::Register, regsplit::Run, regsplit::kOutOfMemory>;
using Regline = Program<regline::Register, regline::Run, regline::kOutOfMemory>;

std::vector<std::string> TranscriptInputs(const std::string& program) {
  std::vector<std::string> inputs;
  for (const auto& entry : std::filesystem::directory_iterator(TRANSCRIPTS_DIR "/" + program)) {
    if (entry.path().extension() == ".in") inputs.push_back(ReadFile(entry.path()));
  }
  return inputs;
}

// Tests that input arriving one byte per read, with every Cyrillic letter split across two reads,
// gives the same dialogue as input arriving in large reads, for every scripted session.
template <class P>
void ExpectChunkingInvisible(const std::string& program) {
  const auto inputs = TranscriptInputs(program);
  EXPECT_FALSE(inputs.empty()) << "no scripted sessions found";
  for (const std::string& input : inputs) {
    P p;
    const auto whole = p.Run(input);
    const auto bytes = p.Run(input, 1);
    EXPECT_EQ(bytes.output, whole.output) << input;
    EXPECT_EQ(bytes.records.size(), whole.records.size()) << input;
  }
}

TEST(RegsplitSessionTest, ByteByByteInputMatchesWholeInput) {
  ExpectChunkingInvisible<Regsplit>("regsplit");
}

TEST(ReglineSessionTest, ByteByByteInputMatchesWholeInput) {
  ExpectChunkingInvisible<Regline>("regline");
}

// Tests that on a terminal every screen, the menu included, starts by clearing the screen.
TEST(RegsplitSessionTest, EveryScreenStartsWithAClear) {
  const std::string menu =
      "Выберите действие\n1-Добавить\n2-Удалить\n3-Просмотреть\n4-Сортировать\n0-Выход\n";
  EXPECT_EQ(Regsplit().Run("4 x 0", 4096, true).output,
            kClear + menu + kClear + "Таблица пуста" + kClear + menu);
}

TEST(ReglineSessionTest, EveryScreenStartsWithAClear) {
  const std::string menu =
      "Выберите действие:\n1-добавить\n2-удалить\n3-просмотреть\n4-сортировать\n0-выход\n";
  EXPECT_EQ(Regline().Run("4\n\n0\n", 4096, true).output,
            kClear + menu + kClear + "Таблица пуста\n" + kClear + menu);
}

// Tests that an addition stores the answers as typed and the sign of the padded day, and that an
// addition cut short by the end of input is not appended.
TEST(RegsplitSessionTest, OnlyCompleteAdditionsJoinTheRegister) {
  Regsplit p;
  const auto s = p.Run("1 Иванов Иван Иванович 5 мая 1990\n1 Петров Пётр Петрович 1");
  ASSERT_EQ(s.records.size(), 1u);
  const reg::split::inform& r = *s.records[0];
  EXPECT_EQ(Utf8(r.fam.view()), "Иванов");
  EXPECT_EQ(Utf8(r.b_day.view()), "5");
  EXPECT_EQ(Utf8(r.b_manth.view()), "мая");
  EXPECT_EQ(Utf8(r.zodiak.view()), "телец");
  EXPECT_EQ(s.status, 0);
}

TEST(ReglineSessionTest, OnlyCompleteAdditionsJoinTheRegister) {
  Regline p;
  const auto s = p.Run("1\nфон Бок\nИван\nИванович\n5 мая 1990\n1\nПетров\nПётр\nПетрович");
  ASSERT_EQ(s.records.size(), 1u);
  const reg::line::inform& r = *s.records[0];
  EXPECT_EQ(Utf8(r.fam.view()), "фон Бок");
  EXPECT_EQ(Utf8(r.b_date.view()), "5 мая 1990");
  EXPECT_EQ(Utf8(r.zodiak.view()), "телец");
  EXPECT_EQ(s.status, 0);
}

// Tests that input ending at any byte of the session that visits every screen and every kind of
// read ends the run with status 0, the chain sound, and no record that missed one of its answers:
// every answer of that session is non-empty, so an empty one is an answer never read.
template <class P>
void ExpectEveryCutSound(const std::string& program) {
  const std::string input =
      ReadFile(TRANSCRIPTS_DIR "/" + program + "/tour-01-every-screen-and-read.in");
  ASSERT_FALSE(input.empty());
  P p;
  for (std::size_t cut = 0; cut <= input.size(); ++cut) {
    const auto s = p.Run(std::string_view(input).substr(0, cut));
    EXPECT_EQ(s.status, 0) << "cut at " << cut;
    for (const auto* r : s.records) {
      for (const auto& field : testing_support::Answers(*r)) {
        EXPECT_FALSE(field.text.empty()) << "cut at " << cut << ": a record without an answer";
      }
    }
  }
}

TEST(RegsplitSessionTest, EndOfInputAtEveryByteKeepsOnlyCompleteRecords) {
  ExpectEveryCutSound<Regsplit>("regsplit");
}

TEST(ReglineSessionTest, EndOfInputAtEveryByteKeepsOnlyCompleteRecords) {
  ExpectEveryCutSound<Regline>("regline");
}

// A sink whose reader has gone away.
class ClosedSink final : public console::ByteSink {
 public:
  bool Write(std::string_view) override {
    Fail("Broken pipe");
    return false;
  }
};

// Tests that once output fails, a dialogue with endless input ends at its next read, with
// status 1, instead of going on unseen.
TEST(SessionTest, FailedOutputEndsTheRun) {
  std::string endless;
  for (int i = 0; i < 100'000; ++i) endless += "7\n";
  console::StringSource source(endless, 64);
  ClosedSink sink;
  console::StringSink errors;
  console::Utf8Codec codec;
  console::Terminal term(source, sink, errors, codec, false);
  regsplit::Register reg;
  EXPECT_EQ(regsplit::Run(term, reg), 1);
  EXPECT_EQ(errors.text, "regsplit: write error: Broken pipe\n");
  EXPECT_GT(source.remaining(), endless.size() / 2);
}

}  // namespace
