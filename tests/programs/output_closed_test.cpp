// Runs the real programs with standard output a pipe whose reader has gone and input that never
// ends: each must end at once, killed by SIGPIPE or, with SIGPIPE ignored, with status 1 at its
// next read. A hang or a busy loop runs into the hang guard's alarm instead.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstring>

#include "program_run.h"

namespace {

struct Closed {
  const char* what;
  const char* path;
  const char* keystrokes;  // one round of the endless input
  bool sigpipe_ignored;
  int status;
  int signal;
};

void PrintTo(const Closed& c, std::ostream* os) {
  *os << c.what;
}

class OutputClosedTest : public ::testing::TestWithParam<Closed> {};

// Tests how the program ends when nobody reads what it writes.
TEST_P(OutputClosedTest, EndsPromptly) {
  const Closed& c = GetParam();
  const auto result = testing_support::RunProgram(c.path, c.keystrokes,
                                                  {.repeat = 0,
                                                   .alarm_seconds = 30,
                                                   .output_closed = true,
                                                   .sigpipe_ignored = c.sigpipe_ignored});
  EXPECT_EQ(result.signal, c.signal) << ::strsignal(result.signal);
  EXPECT_EQ(result.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, OutputClosedTest,
    ::testing::Values(Closed{"RegsplitSigpipeDefault", REGSPLIT_PATH, "3 x\n", false, -1, SIGPIPE},
                      Closed{"RegsplitSigpipeIgnored", REGSPLIT_PATH, "3 x\n", true, 1, 0},
                      Closed{"ReglineSigpipeDefault", REGLINE_PATH, "3\n\n", false, -1, SIGPIPE},
                      Closed{"ReglineSigpipeIgnored", REGLINE_PATH, "3\n\n", true, 1, 0}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
