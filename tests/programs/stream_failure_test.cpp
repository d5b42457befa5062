// Runs the real programs with standard input or standard output that fails: a failed read or
// write is reported on standard error with the system's reason and ends the run with status 1,
// while end of input still ends it with status 0; so is a write that fails only at the end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "file_text.h"
#include "locale_environment.h"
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

// The lines read are the C locale's, English, whatever the locale the tests run in.
template <class Case>
class InTheCLocale : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override { testing_support::UseLocaleEnvironment({.lc_all = "C"}, nullptr); }
};

class StreamFailureTest : public InTheCLocale<Failing> {};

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

// A file of the test's own, empty at first and removed with it.
class ScratchFile {
 public:
  ScratchFile() : path_(std::filesystem::temp_directory_path() / "stream-failure-XXXXXX") {
    const int fd = ::mkstemp(path_.data());
    if (fd < 0) std::abort();
    ::close(fd);
  }
  ~ScratchFile() { std::filesystem::remove(path_); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const char* path() const { return path_.c_str(); }

 private:
  std::string path_;
};

struct LastFlush {
  const char* what;
  const char* path;
  std::string keys;  // one addition, ten listings and the end
  std::string errors;
};

void PrintTo(const LastFlush& f, std::ostream* os) {
  *os << f.what;
}

class LastFlushFailureTest : public InTheCLocale<LastFlush> {};

// Bytes the output file may hold: more than the first menu, written before the first read, and
// less than the rest, which is read from the file at once and so written only as the run ends.
constexpr rlim_t kFileSizeLimit = 1024;

// Tests that a write that fails only at the last flush is reported and ends the run with status 1,
// the file holding the output up to the limit.
TEST_P(LastFlushFailureTest, IsReported) {
  const LastFlush& f = GetParam();
  const auto whole = testing_support::RunProgram(f.path, f.keys, {.alarm_seconds = 30});
  ASSERT_EQ(whole.status, 0);
  ASSERT_GT(whole.output.size(), 4 * kFileSizeLimit);
  ScratchFile input, output;
  std::ofstream(input.path(), std::ios::binary) << f.keys;
  const auto result = testing_support::RunProgram(f.path, "",
                                                  {.alarm_seconds = 30,
                                                   .input = {{input.path()}},
                                                   .output = {{output.path()}},
                                                   .file_size_limit = kFileSizeLimit});
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.errors, f.errors);
  EXPECT_EQ(testing_support::ReadFile(output.path()), whole.output.substr(0, kFileSizeLimit));
}

std::string Repeated(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

INSTANTIATE_TEST_SUITE_P(Programs, LastFlushFailureTest,
                         ::testing::Values(LastFlush{"Regsplit", REGSPLIT_PATH,
                                                     "1 Иванов Иван Иванович 5 мая 1990\n" +
                                                         Repeated("3 x\n", 10) + "0\n",
                                                     "regsplit: write error: File too large\n"},
                                           LastFlush{"Regline", REGLINE_PATH,
                                                     "1\nИванов\nИван\nИванович\n5 мая 1990\n" +
                                                         Repeated("3\n\n", 10) + "0\n",
                                                     "regline: write error: File too large\n"}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
