// Runs both dialogues in-process, where the register and the way input arrives can be seen and
// controlled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chain_check.h"
#include "codec/utf8_codec.h"
#include "cp866_convert.h"
#include "dialogue_texts.h"
#include "file_text.h"
#include "in_process_run.h"
#include "memory_stream.h"
#include "record_fields.h"
#include "regline/run.h"
#include "regsplit/run.h"
#include "transcript_cases.h"
#include "utf8_check.h"

namespace {

using testing_support::kClear;
using testing_support::ReadFile;
using testing_support::Utf8;
using testing_support::VerifyChain;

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

// Each program as the typed tests below see it: its dialogue, the name of its transcript
// directory, and its own keys and texts for the cases that are not transcripts.
struct Regsplit : Program<regsplit::Register, regsplit::Run, regsplit::kOutOfMemory> {
  static constexpr const char* kName = "regsplit";
  static constexpr std::span<const testing_support::TranscriptCase> kCases =
      testing_support::kRegsplitCases;
  static const std::string& Menu() { return testing_support::split::kMenu; }
  // Sorting the empty register, the pause, the end; and what the sort shows.
  static constexpr const char* kSortEmpty = "4 x 0";
  static const std::string& Empty() { return testing_support::split::kEmpty; }
  // One addition, then one cut short by the end of input; and the answers the first stores.
  static constexpr const char* kAdditions =
      "1 Иванов Иван Иванович 5 мая 1990\n1 Петров Пётр Петрович 1";
  static std::vector<std::string> Stored() {
    return {"Иванов", "Иван", "Иванович", "5", "мая", "1990"};
  }
};

struct Regline : Program<regline::Register, regline::Run, regline::kOutOfMemory> {
  static constexpr const char* kName = "regline";
  static constexpr std::span<const testing_support::TranscriptCase> kCases =
      testing_support::kReglineCases;
  static const std::string& Menu() { return testing_support::line::kMenu; }
  static constexpr const char* kSortEmpty = "4\n\n0\n";
  static const std::string& Empty() { return testing_support::line::kEmpty; }
  static constexpr const char* kAdditions =
      "1\nфон Бок\nИван\nИванович\n5 мая 1990\n1\nПетров\nПётр\nПетрович";
  static std::vector<std::string> Stored() { return {"фон Бок", "Иван", "Иванович", "5 мая 1990"}; }
};

template <class P>
class SessionTest : public ::testing::Test {};

using Programs = ::testing::Types<Regsplit, Regline>;
TYPED_TEST_SUITE(SessionTest, Programs);

// Tests that input arriving one byte per read, with every Cyrillic letter split across two reads,
// gives the same dialogue as input arriving in large reads, for every scripted session.
TYPED_TEST(SessionTest, ByteByByteInputMatchesWholeInput) {
  for (const testing_support::TranscriptCase& c : TypeParam::kCases) {
    const std::string input =
        ReadFile(TRANSCRIPTS_DIR "/" + std::string(TypeParam::kName) + "/" + c.name + ".in");
    TypeParam p;
    const auto whole = p.Run(input);
    const auto bytes = p.Run(input, 1);
    EXPECT_EQ(bytes.output, whole.output) << c.name;
    EXPECT_EQ(bytes.records.size(), whole.records.size()) << c.name;
  }
}

// Tests that on a terminal every screen, the menu included, starts by clearing the screen.
TYPED_TEST(SessionTest, EveryScreenStartsWithAClear) {
  const std::string& menu = TypeParam::Menu();
  EXPECT_EQ(TypeParam().Run(TypeParam::kSortEmpty, 4096, true).output,
            kClear + menu + kClear + TypeParam::Empty() + kClear + menu);
}

// Tests that an addition stores the answers as typed and the sign of the padded day, and that an
// addition cut short by the end of input is not appended.
TYPED_TEST(SessionTest, OnlyCompleteAdditionsJoinTheRegister) {
  TypeParam p;
  const auto s = p.Run(TypeParam::kAdditions);
  ASSERT_EQ(s.records.size(), 1u);
  std::vector<std::string> stored;
  for (const auto& field : testing_support::Answers(*s.records[0])) {
    stored.push_back(Utf8(field.text));
  }
  EXPECT_EQ(stored, TypeParam::Stored());
  EXPECT_EQ(Utf8(s.records[0]->zodiak.view()), "телец");
  EXPECT_EQ(s.status, 0);
}

// Tests that input ending at any byte of the session that visits every screen and every kind of
// read ends the run with status 0, valid UTF-8 output, the chain sound, and no record that missed
// one of its answers: every answer of that session is non-empty, so an empty one is an answer
// never read.
TYPED_TEST(SessionTest, EndOfInputAtEveryByteKeepsOnlyCompleteRecords) {
  const std::string input = ReadFile(TRANSCRIPTS_DIR "/" + std::string(TypeParam::kName) +
                                     "/tour-01-every-screen-and-read.in");
  ASSERT_FALSE(input.empty());
  TypeParam p;
  for (std::size_t cut = 0; cut <= input.size(); ++cut) {
    const auto s = p.Run(std::string_view(input).substr(0, cut));
    EXPECT_EQ(s.status, 0) << "cut at " << cut;
    EXPECT_TRUE(testing_support::IsValidUtf8(s.output)) << "cut at " << cut;
    for (const auto* r : s.records) {
      for (const auto& field : testing_support::Answers(*r)) {
        EXPECT_FALSE(field.text.empty()) << "cut at " << cut << ": a record without an answer";
      }
    }
  }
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
  testing_support::StringSource source(endless, 64);
  ClosedSink sink;
  testing_support::StringSink errors;
  codec::Utf8Codec codec;
  console::Terminal term(source, sink, errors, codec, console::ScreenStart::kNothing);
  regsplit::Register reg;
  EXPECT_EQ(regsplit::Run(term, reg), 1);
  EXPECT_EQ(errors.text, "regsplit: write error: Broken pipe\n");
  EXPECT_GT(source.remaining(), endless.size() / 2);
}

}  // namespace
