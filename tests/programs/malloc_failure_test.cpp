// Fails each allocation of a short session in turn, in copies of the programs whose malloc fails
// at the call the environment names, in a KOI8-R locale: a lack of memory anywhere, inside the C
// library's setlocale and iconv_open before the first screen too, must give the out-of-memory
// ending or leave the session whole, never carry on in UTF-8.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "dialogue_texts.h"
#include "program_run.h"
#include "recode.h"

namespace {

// What the copies say on standard error as they end.
constexpr std::string_view kNeverCame = "failing_malloc: the call to fail never came\n";
constexpr std::string_view kLocaleLost =
    "failing_malloc: setlocale lost the locale without saying so\n";

struct Program {
  const char* name;
  const char* path;  // the copy with the failing malloc
  std::string keys;  // one addition, a listing, the end
  int status;        // the exit status when memory runs out
  std::string last_words;
};

void PrintTo(const Program& p, std::ostream* os) {
  *os << p.name;
}

// Runs the copy on the session in locale, failing call n (none for 0).
testing_support::ProgramResult RunFailing(const Program& p, const char* locale, long n) {
  ::setenv("LOCPATH", LOCALES_DIR, 1);
  ::setenv("LC_ALL", locale, 1);
  ::setenv("REG_FAIL_MALLOC", std::to_string(n).c_str(), 1);
  return testing_support::RunProgram(
      p.path, testing_support::Recode(p.keys, "UTF-8", "KOI8-R").value(), {.alarm_seconds = 30});
}

class MallocFailureTest : public ::testing::TestWithParam<Program> {};

// Tests every call in turn until one beyond the last: each run ends with the out-of-memory
// ending, having written a prefix of the session, or writes the whole session. Where glibc loses
// the locale to the failure and says nothing of memory (the copy tells), the locale is as good as
// not installed, and the run speaks the codeset of its name: the whole session again, not the one
// of the C locale.
TEST_P(MallocFailureTest, Koi8rEveryCallGivesTheEndingOrTheSession) {
  const Program& p = GetParam();
  if (const auto why = testing_support::CodesetMissing("KOI8-R")) GTEST_SKIP() << *why;
  const auto whole = RunFailing(p, "ru_RU.KOI8-R", 0);
  ASSERT_EQ(whole.status, 0);
  ASSERT_EQ(whole.errors, "");
  const auto in_c_locale = RunFailing(p, "C", 0);
  ASSERT_NE(in_c_locale.output, whole.output);
  long n = 1, endings = 0, lost = 0;
  for (;; ++n) {
    ASSERT_LT(n, 10'000) << "the calls do not end";
    const auto r = RunFailing(p, "ru_RU.KOI8-R", n);
    ASSERT_EQ(r.signal, 0) << "call " << n;
    if (r.errors == kNeverCame) {
      EXPECT_EQ(r.status, 0);
      EXPECT_EQ(r.output, whole.output);
      break;
    }
    if (r.errors == kLocaleLost) {
      EXPECT_EQ(r.status, 0) << "call " << n;
      EXPECT_EQ(r.output, whole.output) << "call " << n;
      ++lost;
      continue;
    }
    EXPECT_EQ(r.errors, "") << "call " << n;
    if (r.status == 0) {
      EXPECT_EQ(r.output, whole.output) << "call " << n << " failed unnoticed";
      continue;
    }
    EXPECT_EQ(r.status, p.status) << "call " << n;
    ASSERT_TRUE(r.output.ends_with(p.last_words)) << "call " << n;
    EXPECT_TRUE(whole.output.starts_with(
        std::string_view(r.output).substr(0, r.output.size() - p.last_words.size())))
        << "call " << n;
    ++endings;
  }
  ::unsetenv("REG_FAIL_MALLOC");
  EXPECT_GT(endings, 0);
  RecordProperty("calls", std::to_string(n - 1));
  RecordProperty("endings", std::to_string(endings));
  RecordProperty("locale_lost", std::to_string(lost));
}

INSTANTIATE_TEST_SUITE_P(Programs, MallocFailureTest,
                         ::testing::Values(Program{"Regsplit", REGSPLIT_FAILING_MALLOC_PATH,
                                                   "1 Иванов Иван Иванович 5 мая 1990\n3 x\n0\n", 1,
                                                   testing_support::split::kOutOfMemory},
                                           Program{
                                               "Regline", REGLINE_FAILING_MALLOC_PATH,
                                               "1\nИванов\nИван\nИванович\n5 мая 1990\n3\n\n0\n",
                                               203, testing_support::line::kOutOfMemory}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
