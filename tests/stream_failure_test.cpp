// Runs the real programs with standard input or standard output that fails: a failed read or
// write is reported on standard error with the system's reason and ends the run with status 1,
// while end of input still ends it with status 0.
#include <gtest/gtest.h>

#include <string>

#include "program_run.h"

namespace {

struct Failing {
  const char* what;
  const char* path;
  const char* input;   // a file to read standard input from, or null for a closed one
  const char* output;  // a file to write standard output to, or null for a closed one
  int status;
  std::string errors;  // exactly what standard error gets
};

void PrintTo(const Failing& f, std::ostream* os) {
  *os << f.what;
}

class StreamFailureTest : public ::testing::TestWithParam<Failing> {};

// Tests the exit status and the diagnostic line.
TEST_P(StreamFailureTest, IsReportedWithItsReason) {
  const Failing& f = GetParam();
  const auto result = testing_support::RunProgram(
      f.path, "", {.alarm_seconds = 30, .input = {{f.input}}, .output = {{f.output}}});
  EXPECT_EQ(result.status, f.status);
  EXPECT_EQ(result.errors, f.errors);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, StreamFailureTest,
    ::testing::Values(Failing{"RegsplitInputIsADirectory", REGSPLIT_PATH, "/", "/dev/null", 1,
                              "regsplit: read error: Is a directory\n"},
                      Failing{"ReglineInputIsADirectory", REGLINE_PATH, "/", "/dev/null", 1,
                              "regline: read error: Is a directory\n"},
                      Failing{"RegsplitInputClosed", REGSPLIT_PATH, nullptr, "/dev/null", 1,
                              "regsplit: read error: Bad file descriptor\n"},
                      Failing{"ReglineInputClosed", REGLINE_PATH, nullptr, "/dev/null", 1,
                              "regline: read error: Bad file descriptor\n"},
                      Failing{"RegsplitOutputOnAFullDisk", REGSPLIT_PATH, "/dev/null", "/dev/full",
                              1, "regsplit: write error: No space left on device\n"},
                      Failing{"ReglineOutputOnAFullDisk", REGLINE_PATH, "/dev/null", "/dev/full", 1,
                              "regline: write error: No space left on device\n"},
                      Failing{"RegsplitOutputClosed", REGSPLIT_PATH, "/dev/null", nullptr, 1,
                              "regsplit: write error: Bad file descriptor\n"},
                      // End of input is no failure.
                      Failing{"RegsplitEndOfInput", REGSPLIT_PATH, "/dev/null", "/dev/null", 0, ""},
                      Failing{"ReglineEndOfInput", REGLINE_PATH, "/dev/null", "/dev/null", 0, ""}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
