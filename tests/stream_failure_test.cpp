// Runs the real programs with standard input or standard output that fails: a failed read or
// write is reported on standard error with the system's reason and ends the run with status 1,
// while end of input still ends it with status 0.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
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

struct Ending {
  int status = -1;
  std::string errors;
};

// Runs the program with the given standard input and output and collects standard error.
Ending RunWith(const Failing& f) {
  int err[2];
  if (::pipe(err) != 0) std::abort();
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Each stream is the file, or closed when there is none.
    const char* files[] = {f.input, f.output};
    const int flags[] = {O_RDONLY, O_WRONLY};
    for (int fd = STDIN_FILENO; fd <= STDOUT_FILENO; ++fd) {
      ::close(fd);
      if (files[fd] == nullptr) continue;
      const int opened = ::open(files[fd], flags[fd]);
      if (opened < 0 || ::dup2(opened, fd) != fd) ::_exit(126);
      if (opened != fd) ::close(opened);
    }
    ::dup2(err[1], STDERR_FILENO);
    ::close(err[0]), ::close(err[1]);
    ::alarm(30);  // a hang guard
    testing_support::ExecProgram(f.path);
  }
  ::close(err[1]);
  Ending e;
  char buf[512];
  for (ssize_t got; (got = ::read(err[0], buf, sizeof buf)) > 0;) {
    e.errors.append(buf, static_cast<std::size_t>(got));
  }
  ::close(err[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFEXITED(status)) e.status = WEXITSTATUS(status);
  return e;
}

class StreamFailureTest : public ::testing::TestWithParam<Failing> {};

// Tests the exit status and the diagnostic line.
TEST_P(StreamFailureTest, IsReportedWithItsReason) {
  const Ending e = RunWith(GetParam());
  EXPECT_EQ(e.status, GetParam().status);
  EXPECT_EQ(e.errors, GetParam().errors);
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
