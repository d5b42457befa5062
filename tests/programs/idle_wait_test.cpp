// Runs the real programs on a standard input that is a non-blocking pipe with nothing in it yet:
// while they wait for the keyboard they must sleep, not spin. The bound on their processor time
// tells a sleep from a spin; it is no speed figure.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "program_run.h"

namespace {

// How long the input stays empty, and the processor time a program may use meanwhile, its start
// included (under an emulator too): a spin would use all of the wait.
constexpr auto kWait = std::chrono::seconds(2);
constexpr double kCpuSecondsAllowed = 0.5;

struct Waiting {
  int status = -1;  // the exit status, or -1 when a signal ended the program
  double cpu_seconds = 0;
};

// Starts the program on an empty non-blocking pipe, ends its input after kWait and gives the
// processor time it used.
Waiting WaitOnEmptyPipe(const char* path) {
  int input[2];
  if (::pipe(input) != 0) std::abort();
  ::fcntl(input[0], F_SETFL, ::fcntl(input[0], F_GETFL) | O_NONBLOCK);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(input[0], STDIN_FILENO);
    ::close(input[0]), ::close(input[1]);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::close(null);
    ::signal(SIGALRM, SIG_DFL);
    ::alarm(30);  // a hang guard
    testing_support::ExecProgram(path);
  }
  ::close(input[0]);
  std::this_thread::sleep_for(kWait);
  ::close(input[1]);
  int status = 0;
  rusage usage{};
  while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
          seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

struct Program {
  const char* name;
  const char* path;
};

void PrintTo(const Program& p, std::ostream* os) {
  *os << p.name;
}

class IdleWaitTest : public ::testing::TestWithParam<Program> {};

// Tests that the program sleeps through the wait and ends normally at the end of input.
TEST_P(IdleWaitTest, NonBlockingInputDoesNotSpin) {
  const Waiting w = WaitOnEmptyPipe(GetParam().path);
  RecordProperty("cpu_seconds", std::to_string(w.cpu_seconds));
  EXPECT_EQ(w.status, 0);
  EXPECT_LT(w.cpu_seconds, kCpuSecondsAllowed);
}

INSTANTIATE_TEST_SUITE_P(Programs, IdleWaitTest,
                         ::testing::Values(Program{"Regsplit", REGSPLIT_PATH},
                                           Program{"Regline", REGLINE_PATH}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
