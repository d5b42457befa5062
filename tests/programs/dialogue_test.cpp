// Runs each scripted session of a program's transcript directory (tests/transcripts/README.md) on
// the real binary, through pipes, and compares exit status and every output byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "program_run.h"
#include "transcript.h"
#include "transcript_cases.h"

namespace {

using testing_support::LoadTranscripts;
using testing_support::Transcript;

class DialogueTest : public ::testing::TestWithParam<Transcript> {};

// Tests one scripted session: same exit status, same bytes on standard output.
TEST_P(DialogueTest, Transcript) {
  const Transcript& t = GetParam();
  const std::string expected = t.expected();
  ASSERT_FALSE(expected.empty()) << "missing " << t.name << ".out";
  const auto result = testing_support::RunProgram(t.program, t.input());
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.status, t.status) << t.what;
  EXPECT_EQ(result.output, expected) << t.what;
}

std::string TranscriptName(const ::testing::TestParamInfo<Transcript>& info) {
  return testing_support::CaseName(info.param.name);
}

INSTANTIATE_TEST_SUITE_P(Regsplit, DialogueTest,
                         ::testing::ValuesIn(LoadTranscripts(REGSPLIT_PATH,
                                                             TRANSCRIPTS_DIR "/regsplit",
                                                             testing_support::kRegsplitCases)),
                         TranscriptName);
INSTANTIATE_TEST_SUITE_P(Regline, DialogueTest,
                         ::testing::ValuesIn(LoadTranscripts(REGLINE_PATH,
                                                             TRANSCRIPTS_DIR "/regline",
                                                             testing_support::kReglineCases)),
                         TranscriptName);

}  // namespace
