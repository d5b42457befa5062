// Runs copies of the programs whose write fails once with the error the environment names: an
// error that the programs name no case for ends the run with status 1 and the system's reason, as
// every failed write does; an interrupted write, or one that would block, is made again and the
// session is whole.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <tuple>

#include "program_run.h"

namespace {

struct Program {
  const char* name;
  const char* path;  // the copy with the failing write
  const char* keys;  // one addition, a listing, the end
};

const Program kPrograms[] = {
    {"regsplit", REGSPLIT_FAILING_WRITE_PATH, "1 Иванов Иван Иванович 5 мая 1990\n3 x\n0\n"},
    {"regline", REGLINE_FAILING_WRITE_PATH, "1\nИванов\nИван\nИванович\n5 мая 1990\n3\n\n0\n"}};

struct Injected {
  const char* what;
  int error;
  const char* reason;  // strerror's in the C locale, or null when the write is made again
};

const Injected kErrors[] = {{"OutOfMemory", ENOMEM, "Cannot allocate memory"},
                            {"InputOutput", EIO, "Input/output error"},
                            {"Interrupted", EINTR, nullptr},
                            {"WouldBlock", EAGAIN, nullptr}};

void PrintTo(const Program& p, std::ostream* os) {
  *os << p.name;
}

void PrintTo(const Injected& i, std::ostream* os) {
  *os << i.what;
}

using Case = std::tuple<Program, Injected>;

// Runs the copy on its session in the C locale, failing call n of write (none for 0).
testing_support::ProgramResult RunFailing(const Program& p, int error, long n) {
  ::setenv("LC_ALL", "C", 1);
  ::unsetenv("LANGUAGE");
  ::setenv("REG_FAIL_WRITE", std::to_string(n).c_str(), 1);
  ::setenv("REG_FAIL_WRITE_ERRNO", std::to_string(error).c_str(), 1);
  auto result = testing_support::RunProgram(p.path, p.keys, {.alarm_seconds = 30});
  ::unsetenv("REG_FAIL_WRITE");
  ::unsetenv("REG_FAIL_WRITE_ERRNO");
  return result;
}

class InjectedWriteErrorTest : public ::testing::TestWithParam<Case> {};

// Tests the first write of the run, the menu's, failed once with the error.
TEST_P(InjectedWriteErrorTest, FirstWrite) {
  const auto& [p, injected] = GetParam();
  const auto whole = RunFailing(p, 0, 0);
  ASSERT_EQ(whole.status, 0);
  ASSERT_EQ(whole.errors, "");
  const auto r = RunFailing(p, injected.error, 1);
  EXPECT_EQ(r.signal, 0);
  if (injected.reason == nullptr) {
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.errors, "");
    EXPECT_EQ(r.output, whole.output);
  } else {
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.errors, std::string(p.name) + ": write error: " + injected.reason + "\n");
    EXPECT_EQ(r.output, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, InjectedWriteErrorTest,
                         ::testing::Combine(::testing::ValuesIn(kPrograms),
                                            ::testing::ValuesIn(kErrors)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).what;
                         });

}  // namespace
