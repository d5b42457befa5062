// Runs each scripted session of a program's transcript directory on the real binary, through
// pipes, and compares exit status and every output byte.
//
// A transcript directory holds NAME.in (standard input), NAME.out (expected standard output) and
// cases.tsv, a line "NAME<TAB>STATUS<TAB>what it shows" per case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_text.h"
#include "program_run.h"
#include "transcript.h"
#include "utf8_check.h"

namespace {

using testing_support::LoadTranscripts;
using testing_support::ReadFile;
using testing_support::Transcript;

class DialogueTest : public ::testing::TestWithParam<Transcript> {};

// Tests one scripted session: same exit status, same bytes on standard output.
TEST_P(DialogueTest, Transcript) {
  const Transcript& t = GetParam();
  const std::string input = ReadFile(t.dir + "/" + t.name + ".in");
  const std::string expected = ReadFile(t.dir + "/" + t.name + ".out");
  ASSERT_FALSE(expected.empty()) << "missing " << t.name << ".out";
  const auto result = testing_support::RunProgram(t.program, input);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.status, t.status) << t.what;
  EXPECT_EQ(result.output, expected) << t.what;
}

std::string CaseName(const ::testing::TestParamInfo<Transcript>& info) {
  return testing_support::TestName(info.param);
}

INSTANTIATE_TEST_SUITE_P(Regsplit, DialogueTest,
                         ::testing::ValuesIn(LoadTranscripts(REGSPLIT_PATH,
                                                             TRANSCRIPTS_DIR "/regsplit")),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Regline, DialogueTest,
                         ::testing::ValuesIn(LoadTranscripts(REGLINE_PATH,
                                                             TRANSCRIPTS_DIR "/regline")),
                         CaseName);

struct Program {
  const char* name;  // also the name of its transcript directory
  const char* path;
};

void PrintTo(const Program& p, std::ostream* os) {
  *os << p.name;
}

class EndOfInputTest : public ::testing::TestWithParam<Program> {};

// Tests that the session that visits every screen and every kind of read, cut at every byte, ends
// each time with status 0 and valid UTF-8 output, long before the hang guard's alarm.
TEST_P(EndOfInputTest, SessionCutAtEveryByteEndsWithStatusZero) {
  const std::string input = ReadFile(TRANSCRIPTS_DIR "/" + std::string(GetParam().name) +
                                     "/tour-01-every-screen-and-read.in");
  ASSERT_FALSE(input.empty());
  for (std::size_t cut = 0; cut <= input.size(); ++cut) {
    const auto result = testing_support::RunProgram(
        GetParam().path, std::string_view(input).substr(0, cut), {.alarm_seconds = 10});
    ASSERT_EQ(result.signal, 0) << "cut at " << cut;
    EXPECT_EQ(result.status, 0) << "cut at " << cut;
    EXPECT_TRUE(testing_support::IsValidUtf8(result.output)) << "cut at " << cut;
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, EndOfInputTest,
                         ::testing::Values(Program{"regsplit", REGSPLIT_PATH},
                                           Program{"regline", REGLINE_PATH}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
