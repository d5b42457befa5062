// Sweeps every charmap the C library ships. A locale of each, made here, runs both programs on
// random bytes, on every byte value repeated across more than the input buffer, and on sessions
// that store and list words of every high byte. No run may end by a signal or with a sanitizer's
// report, and what a run writes must be valid in the codeset the program speaks there.
#include <gtest/gtest.h>
#include <langinfo.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "case_name.h"
#include "codec/codeset_choice.h"
#include "program_run.h"
#include "recode.h"

namespace {

using testing_support::ProgramResult;
using testing_support::RunProgram;

// The charmaps, by the names localedef takes.
std::vector<std::string> Charmaps() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(CHARMAPS_DIR)) {
    std::string name = entry.path().filename().string();
    if (name.ends_with(".gz")) name.resize(name.size() - 3);
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Runs argv in the C locale and waits for it; its exit status, or -1.
int RunCommand(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::unsetenv("LOCPATH");
    ::setenv("LC_ALL", "C", 1);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// A session of additions whose every answer but the day and the year is a word of one high byte,
// for every high byte, then the listing.
std::string HighByteSession(bool regline) {
  std::string session;
  for (unsigned b = 0x80; b < 0x100; ++b) {
    const std::string word(8, static_cast<char>(b));
    session += "1\n" + word + '\n' + word + '\n' + word + '\n';
    session += regline ? "5 " + word + " 1990\n" : "5\n" + word + "\n1990\n";
  }
  return session + (regline ? "3\n\n0\n" : "3\nx\n0\n");
}

class CharmapSweepTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    const std::string& charmap = GetParam();
    // No codeset in the name: the C library refuses a locale whose name names another codeset
    // than its charmap's own, which some charmaps' file names do.
    locale_ = "sweep_" + testing_support::CaseName(charmap);
    const std::string dir = std::string(SWEEP_LOCALES_DIR) + "/" + locale_;
    if (!std::filesystem::exists(dir + "/LC_CTYPE")) {
      // Warnings give status 1 with the locale made all the same.
      RunCommand({"localedef", "-c", "-i", "en_US", "-f", charmap, dir});
    }
    ASSERT_TRUE(std::filesystem::exists(dir + "/LC_CTYPE")) << "localedef made no " << locale_;
    ::setenv("LOCPATH", SWEEP_LOCALES_DIR, 1);
    ::setenv("LC_ALL", locale_.c_str(), 1);
    ASSERT_NE(std::setlocale(LC_CTYPE, locale_.c_str()), nullptr) << locale_ << " does not load";
    const std::string codeset = ::nl_langinfo(CODESET);
    std::setlocale(LC_CTYPE, "C");
    // The programs speak UTF-8 where the codec for the codeset would not keep ASCII.
    spoken_ = codec::CodecForCodeset(codeset).utf8 ? "UTF-8" : codeset;
  }

  // Runs both programs on input and checks how each ended and what it wrote.
  void Check(const std::string& what, std::string_view regsplit_input,
             std::string_view regline_input) {
    for (const auto& [program, input] :
         {std::pair{REGSPLIT_PATH, regsplit_input}, std::pair{REGLINE_PATH, regline_input}}) {
      const ProgramResult r = RunProgram(program, input, {.alarm_seconds = 60});
      ASSERT_EQ(r.signal, 0) << program << ", " << what;
      ASSERT_EQ(r.status, 0) << program << ", " << what;
      ASSERT_TRUE(testing_support::Recode(r.output, spoken_, "UTF-8").has_value())
          << program << ", " << what << ": output not valid " << spoken_;
    }
  }

  std::string locale_;
  std::string spoken_;  // the codeset the programs speak in the locale
};

// Tests the programs on bytes of every kind in the charmap's locale.
TEST_P(CharmapSweepTest, EveryInputEndsWell) {
  std::mt19937 random(7);
  std::string noise(256 * 1024, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  Check("random bytes", noise, noise);

  // Each byte value over more than the 64 KiB of a read, so that a refill falls amid the run; 32
  // values a run, with '0', which ends a run at the menu, last in its run.
  for (unsigned first = 0; first < 256; first += 32) {
    std::string runs;
    for (unsigned b = first; b < first + 32; ++b) {
      if (b != '0') runs.append(80 * 1024, static_cast<char>(b));
    }
    if (first <= '0' && '0' < first + 32) runs.append(80 * 1024, '0');
    Check("bytes " + std::to_string(first) + " to " + std::to_string(first + 31) + " repeated",
          runs, runs);
  }
  Check("words of every high byte", HighByteSession(false), HighByteSession(true));
}

INSTANTIATE_TEST_SUITE_P(Charmaps, CharmapSweepTest, ::testing::ValuesIn(Charmaps()),
                         [](const auto& info) { return testing_support::CaseName(info.param); });

}  // namespace
