// Runs the scripted sessions of both programs in locales of every kind of codeset: the C locale,
// UTF-8, single-byte codesets through iconv and CP866 itself. Each session, converted to the
// locale's codeset, must give its expected output converted alike, byte for byte.
//
// The locales other than C are generated for the tests (LOCALES_DIR, found through LOCPATH).
#include <gtest/gtest.h>
#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "case_name.h"
#include "locale_environment.h"
#include "program_run.h"
#include "recode.h"
#include "transcript.h"
#include "transcript_cases.h"

namespace {

using testing_support::CaseName;
using testing_support::CodesetMissing;
using testing_support::LocaleEnvironment;
using testing_support::Recode;
using testing_support::Transcript;

struct Locale {
  const char* name;     // the value of LC_ALL
  const char* codeset;  // what nl_langinfo(CODESET) says in it
  const char* data;     // the codeset the UTF-8 test data is converted to for it
};

// The locales the sessions run in, one of each kind of codeset.
const Locale kLocales[] = {
    {"C", "ANSI_X3.4-1968", "UTF-8"},
    {"ru_RU.UTF-8", "UTF-8", "UTF-8"},
    {"ru_RU.KOI8-R", "KOI8-R", "KOI8-R"},
    {"ru_RU.CP1251", "CP1251", "CP1251"},
    {"ru_RU.ISO-8859-5", "ISO-8859-5", "ISO-8859-5"},
    {"ru_RU.IBM866", "IBM866", "CP866"},
};

// The programs choose by codeset alone, so POSIX, which has C's, needs no sessions of its own:
// only its codeset is checked.
const Locale kPosix = {"POSIX", "ANSI_X3.4-1968", "UTF-8"};

void PrintTo(const Locale& locale, std::ostream* os) {
  *os << locale.name;
}

// Makes the programs started from here run in locale.
void Use(const Locale& locale) {
  ::setenv("LOCPATH", LOCALES_DIR, 1);
  ::setenv("LC_ALL", locale.name, 1);
}

// Tests that every locale the sessions run in exists and has the codeset it is meant to have, so
// that a missing locale cannot pass for the C locale.
TEST(LocaleTest, LocalesHaveTheirCodesets) {
  ::setenv("LOCPATH", LOCALES_DIR, 1);
  std::vector<Locale> locales(std::begin(kLocales), std::end(kLocales));
  locales.push_back(kPosix);
  for (const Locale& locale : locales) {
    ASSERT_NE(std::setlocale(LC_CTYPE, locale.name), nullptr)
        << locale.name << " is missing from " LOCALES_DIR;
    EXPECT_STREQ(::nl_langinfo(CODESET), locale.codeset);
  }
  std::setlocale(LC_CTYPE, "C");
}

class LocaleDialogueTest : public ::testing::TestWithParam<std::tuple<Locale, Transcript>> {};

// Tests one scripted session in one locale: same exit status, same bytes in the locale's codeset.
TEST_P(LocaleDialogueTest, Transcript) {
  const auto& [locale, t] = GetParam();
  if (const auto why = CodesetMissing(locale.data)) GTEST_SKIP() << *why;
  const auto input = Recode(t.input(), "UTF-8", locale.data);
  const auto expected = Recode(t.expected(), "UTF-8", locale.data);
  if (!input || !expected) GTEST_SKIP() << "the session has characters " << locale.data << " lacks";
  Use(locale);
  const auto result = testing_support::RunProgram(t.program, *input);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.status, t.status) << t.what;
  EXPECT_EQ(result.output, *expected) << t.what;
}

std::string LocaleAndTranscriptName(
    const ::testing::TestParamInfo<std::tuple<Locale, Transcript>>& info) {
  return CaseName(std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name);
}

INSTANTIATE_TEST_SUITE_P(Regsplit, LocaleDialogueTest,
                         ::testing::Combine(::testing::ValuesIn(kLocales),
                                            ::testing::ValuesIn(testing_support::LoadTranscripts(
                                                REGSPLIT_PATH, TRANSCRIPTS_DIR "/regsplit",
                                                testing_support::kRegsplitCases))),
                         LocaleAndTranscriptName);
INSTANTIATE_TEST_SUITE_P(Regline, LocaleDialogueTest,
                         ::testing::Combine(::testing::ValuesIn(kLocales),
                                            ::testing::ValuesIn(testing_support::LoadTranscripts(
                                                REGLINE_PATH, TRANSCRIPTS_DIR "/regline",
                                                testing_support::kReglineCases))),
                         LocaleAndTranscriptName);

struct Unheld {
  const char* locale;
  std::string typed;  // a surname as typed in the locale's codeset
  std::string same;   // what it is stored as, typed in UTF-8
};

void PrintTo(const Unheld& c, std::ostream* os) {
  *os << c.locale;
}

class UnheldCharacterTest : public ::testing::TestWithParam<Unheld> {};

// The keys that add a person of the given surname and list the register, in codeset.
std::string AddAndList(const std::string& surname, const char* codeset) {
  return "1\n" + surname +
         Recode("\nИван\nИванович\n5 мая 1990\n3\n\n0\n", "UTF-8", codeset).value();
}

// Tests that a character CP866 has no place for, and an invalid byte, are stored and listed as
// '?', just as a '?' typed in UTF-8 would be, while a character both code pages share survives.
TEST_P(UnheldCharacterTest, ListedAsQuestionMark) {
  const Locale* locale = nullptr;
  for (const Locale& l : kLocales)
    if (GetParam().locale == std::string(l.name)) locale = &l;
  ASSERT_NE(locale, nullptr);
  if (const auto why = CodesetMissing(locale->data)) GTEST_SKIP() << *why;
  Use(*locale);
  const auto got =
      testing_support::RunProgram(REGLINE_PATH, AddAndList(GetParam().typed, locale->data));
  Use(kLocales[1]);  // UTF-8
  const auto same = testing_support::RunProgram(REGLINE_PATH, AddAndList(GetParam().same, "UTF-8"));
  EXPECT_EQ(got.output, Recode(same.output, "UTF-8", locale->data));
}

INSTANTIATE_TEST_SUITE_P(
    Codesets, UnheldCharacterTest,
    ::testing::Values(Unheld{"ru_RU.CP1251", "\xC8\x88\xE0\x98", "И?а?"},  // €, an unassigned byte
                      Unheld{"ru_RU.KOI8-R", "\xE9\xBF\xC1\x80", "И?а─"},  // ©, a box drawing line
                      Unheld{"ru_RU.ISO-8859-5", "\xB8\xFD\xD0\xF1", "И?аё"}),  // §
    [](const auto& info) { return CaseName(info.param.locale); });

// A locale named in the environment that the C library cannot load, as on a machine where it was
// never generated.
struct Unloadable {
  const char* what;
  LocaleEnvironment environment;
  const char* named;  // the locale setlocale is given, which must fail
  const char* data;   // the codeset the terminal is spoken to in
};

void PrintTo(const Unloadable& u, std::ostream* os) {
  *os << u.what;
}

// No locale is generated there.
constexpr const char* kNoLocales = LOCALES_DIR "/none";

class UnloadableLocaleTest : public ::testing::TestWithParam<Unloadable> {};

// Tests that a session in a locale that cannot be loaded speaks the codeset of the locale's name
// when iconv knows it, and UTF-8 otherwise, byte for byte.
TEST_P(UnloadableLocaleTest, SpeaksTheCodesetOfItsName) {
  const Unloadable& u = GetParam();
  if (const auto why = CodesetMissing(u.data)) GTEST_SKIP() << *why;
  ::setenv("LOCPATH", kNoLocales, 1);
  const bool loads = std::setlocale(LC_CTYPE, u.named) != nullptr;
  std::setlocale(LC_CTYPE, "C");
  if (loads) GTEST_SKIP() << u.named << " is installed on this machine";
  testing_support::UseLocaleEnvironment(u.environment, kNoLocales);
  for (const char* program : {"regsplit", "regline"}) {
    const Transcript t{program == std::string("regsplit") ? REGSPLIT_PATH : REGLINE_PATH,
                       std::string(TRANSCRIPTS_DIR "/") + program, "tour-01-every-screen-and-read",
                       0, ""};
    const auto input = Recode(t.input(), "UTF-8", u.data);
    const auto expected = Recode(t.expected(), "UTF-8", u.data);
    ASSERT_TRUE(input && expected);
    const auto result = testing_support::RunProgram(t.program, *input);
    EXPECT_EQ(result.status, 0) << program;
    EXPECT_EQ(result.output, *expected) << program;
    EXPECT_EQ(result.errors, "") << program;
  }
}

INSTANTIATE_TEST_SUITE_P(
    NotGenerated, UnloadableLocaleTest,
    ::testing::Values(
        Unloadable{
            "LcAll", {.lc_all = "ru_RU.KOI8-R", .lang = "C.UTF-8"}, "ru_RU.KOI8-R", "KOI8-R"},
        Unloadable{"LangInTheCLibrarysSpelling", {.lang = "ru_RU.koi8r"}, "ru_RU.koi8r", "KOI8-R"},
        Unloadable{"LcCtypeBeforeLang",
                   {.lc_ctype = "ru_RU.CP1251", .lang = "ru_RU.KOI8-R"},
                   "ru_RU.CP1251",
                   "CP1251"},
        Unloadable{"LcAllBeforeLcCtypeAndTheModifierDropped",
                   {.lc_all = "ru_RU.ISO-8859-5@cyrillic", .lc_ctype = "ru_RU.KOI8-R"},
                   "ru_RU.ISO-8859-5@cyrillic",
                   "ISO-8859-5"},
        Unloadable{"CodesetIconvDoesNotKnow",
                   {.lang = "ru_RU.NO-SUCH-CODESET"},
                   "ru_RU.NO-SUCH-CODESET",
                   "UTF-8"},
        Unloadable{"NoCodesetInTheName", {.lang = "ru_RU"}, "ru_RU", "UTF-8"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
