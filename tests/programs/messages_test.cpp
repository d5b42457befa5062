// Runs the real programs where a read or a write fails, in locales whose messages are Russian or
// not: the programs' own words on standard error are Russian when LC_MESSAGES (through LC_ALL and
// LANG) names Russian, loaded or not, and English otherwise; the system's reason speaks the same
// language, where the C library has it, whatever LANGUAGE lists and whatever other language the
// locale is in; both in the terminal's codeset.
#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>

#include "locale_environment.h"
#include "program_run.h"
#include "recode.h"

namespace {

using testing_support::LocaleEnvironment;
using testing_support::Recode;

struct Messages {
  const char* what;
  LocaleEnvironment environment;
  bool russian;  // whether the program's own words are Russian
  // Whether the locale loads and its language is not English, so that the C library's reason
  // may be in another language than the C locale's.
  bool foreign_reason;
  const char* data;  // the terminal's codeset
};

void PrintTo(const Messages& m, std::ostream* os) {
  *os << m.what;
}

struct Failure {
  const char* what;
  const char* path;
  const char* input;
  const char* output;
  int error;            // the errno whose reason ends the line
  const char* english;  // the line before the reason
  const char* russian;
};

void PrintTo(const Failure& f, std::ostream* os) {
  *os << f.what;
}

// The reason for error as the C library gives it in the locale the environment names, the
// environment of the programs started from here, without LANGUAGE: its messages in the codeset
// of its character type, each category set on its own, since either may fail to load. Cannot
// fail.
std::string Reason(int error) {
  const char* language = std::getenv("LANGUAGE");
  const std::string listed = language != nullptr ? language : "";
  ::unsetenv("LANGUAGE");
  std::setlocale(LC_CTYPE, "");
  std::setlocale(LC_MESSAGES, "");
  std::string reason = std::strerror(error);
  std::setlocale(LC_ALL, "C");
  if (language != nullptr) ::setenv("LANGUAGE", listed.c_str(), 1);
  return reason;
}

class MessagesTest : public ::testing::TestWithParam<std::tuple<Messages, Failure>> {};

// Tests the diagnostic line byte for byte: after the program's Russian words, the reason as the C
// library gives it in the locale, LANGUAGE aside; after its English words, the C locale's reason.
// Then that the locale's reason is not the C locale's, where the locale is one of another
// language that loads: otherwise the C library has no messages in that language, and the test
// cannot tell the two.
TEST_P(MessagesTest, AreInTheLanguageOfTheLocale) {
  const auto& [m, f] = GetParam();
  if (const auto why = testing_support::CodesetMissing(m.data)) GTEST_SKIP() << *why;
  testing_support::UseLocaleEnvironment(m.environment, LOCALES_DIR);
  const std::string reason = Reason(f.error);
  const auto result = testing_support::RunProgram(
      f.path, "", {.alarm_seconds = 30, .input = {{f.input}}, .output = {{f.output}}});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.errors, m.russian ? Recode(f.russian, "UTF-8", m.data).value() + reason + "\n"
                                     : f.english + std::string(std::strerror(f.error)) + "\n");
  if (!m.foreign_reason) return;
  if (reason == std::strerror(f.error)) {
    const LocaleEnvironment& e = m.environment;
    GTEST_SKIP() << "the C library has no messages in the language of "
                 << (e.lc_all        ? e.lc_all
                     : e.lc_messages ? e.lc_messages
                                     : e.lang)
                 << " (package libc-l10n)";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Locales, MessagesTest,
    ::testing::Combine(
        ::testing::Values(
            Messages{"Lang", {.lang = "ru_RU.UTF-8"}, true, true, "UTF-8"},
            Messages{"LcAllInKoi8r", {.lc_all = "ru_RU.KOI8-R", .lang = "C"}, true, true, "KOI8-R"},
            Messages{"LcMessagesOnly",
                     {.lc_messages = "ru_RU.UTF-8", .lang = "C.UTF-8"},
                     true,
                     true,
                     "UTF-8"},
            Messages{"LcMessagesBeforeLang",
                     {.lc_messages = "C", .lang = "ru_RU.UTF-8"},
                     false,
                     false,
                     "UTF-8"},
            Messages{"LcAllBeforeTheRest",
                     {.lc_all = "C", .lc_messages = "ru_RU.UTF-8", .lang = "ru_RU.UTF-8"},
                     false,
                     false,
                     "UTF-8"},
            // Named but not there: the C library's reason stays English.
            Messages{"NotGenerated", {.lang = "ru_UA.UTF-8"}, true, false, "UTF-8"},
            Messages{"English", {.lang = "en_US.UTF-8"}, false, false, "UTF-8"},
            Messages{"NoneSet", {}, false, false, "UTF-8"},
            // A language the programs do not speak: their English line takes no German reason.
            Messages{"German", {.lang = "de_DE.UTF-8"}, false, true, "UTF-8"},
            Messages{
                "GermanListed", {.lang = "de_DE.UTF-8", .language = "de"}, false, true, "UTF-8"},
            Messages{"OtherLanguageListed",
                     {.lang = "C.UTF-8", .language = "fr"},
                     false,
                     false,
                     "UTF-8"},
            // The reason follows the Russian locale, not the language LANGUAGE lists first.
            Messages{"RussianWithOtherLanguageListed",
                     {.lang = "ru_RU.UTF-8", .language = "fr:de"},
                     true,
                     true,
                     "UTF-8"}),
        ::testing::Values(Failure{"ReadOfADirectory", REGSPLIT_PATH, "/", "/dev/null", EISDIR,
                                  "regsplit: read error: ", "regsplit: ошибка чтения: "},
                          Failure{"WriteOnAFullDisk", REGLINE_PATH, "/dev/null", "/dev/full",
                                  ENOSPC, "regline: write error: ", "regline: ошибка записи: "})),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).what) + "_" + std::get<1>(info.param).what;
    });

}  // namespace
