// Runs the real programs with arguments: -h and --help show the usage, the version and where the
// manual is, --version the version, all on standard output with status 0; any other argument is a
// usage error, named on standard error with the usage, status 2. The texts are in the language of
// the locale's messages and in its codeset. With no arguments the dialogue runs, as every
// transcript shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "locale_environment.h"
#include "program_run.h"
#include "recode.h"

namespace {

using testing_support::Recode;

std::string Usage(const std::string& program) {
  return "Usage: " + program + " [--help | --version]\n";
}

std::string EnglishHelp(const std::string& program) {
  return Usage(program) +
         "Keeps a register of persons with their zodiac signs for one run.\n"
         "It asks in Russian; with no arguments it starts its menu.\n"
         "\n"
         "  -h, --help  show this help and end\n"
         "  --version   show the version and end\n"
         "\n" +
         program + " " PROJECT_VERSION "\nManual: man " + program + "\n";
}

std::string RussianHelp(const std::string& program) {
  return "Использование: " + program +
         " [--help | --version]\n"
         "Картотека людей с их знаками зодиака на время одного запуска.\n"
         "Без аргументов программа показывает меню.\n"
         "\n"
         "  -h, --help  показать эту справку и выйти\n"
         "  --version   показать версию и выйти\n"
         "\n" +
         program + " " PROJECT_VERSION "\nРуководство: man -L ru " + program + "\n";
}

std::string Version(const std::string& program) {
  return program + " " PROJECT_VERSION "\n";
}

struct Arguments {
  const char* what;
  const char* program;                 // its name
  std::vector<std::string> arguments;  // in UTF-8
  const char* locale;                  // the value of LC_ALL
  const char* data;                    // its codeset, which the expected texts are converted to
  int status;
  std::string output;  // what standard output gets, in UTF-8
  std::string errors;  // what standard error gets, in UTF-8
};

void PrintTo(const Arguments& a, std::ostream* os) {
  *os << a.what;
}

class ArgumentsTest : public ::testing::TestWithParam<Arguments> {};

// Tests the status and both streams, byte for byte; nothing of the dialogue is shown.
TEST_P(ArgumentsTest, AreAnswered) {
  const Arguments& a = GetParam();
  if (const auto why = testing_support::CodesetMissing(a.data)) GTEST_SKIP() << *why;
  testing_support::UseLocaleEnvironment({.lc_all = a.locale}, LOCALES_DIR);
  const std::string path = a.program == std::string("regsplit") ? REGSPLIT_PATH : REGLINE_PATH;
  std::vector<std::string> arguments;
  for (const std::string& argument : a.arguments)
    arguments.push_back(Recode(argument, "UTF-8", a.data).value());
  const auto result = testing_support::RunProgram(path, "1\nИванов\n", {.arguments = arguments});
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.status, a.status);
  EXPECT_EQ(result.output, Recode(a.output, "UTF-8", a.data).value());
  EXPECT_EQ(result.errors, Recode(a.errors, "UTF-8", a.data).value());
}

INSTANTIATE_TEST_SUITE_P(
    Programs, ArgumentsTest,
    ::testing::Values(
        Arguments{
            "RegsplitHelp", "regsplit", {"--help"}, "C", "UTF-8", 0, EnglishHelp("regsplit"), ""},
        Arguments{
            "ReglineShortHelp", "regline", {"-h"}, "C", "UTF-8", 0, EnglishHelp("regline"), ""},
        Arguments{
            "RegsplitVersion", "regsplit", {"--version"}, "C", "UTF-8", 0, Version("regsplit"), ""},
        Arguments{"ReglineVersion",
                  "regline",
                  {"--version"},
                  "ru_RU.UTF-8",
                  "UTF-8",
                  0,
                  Version("regline"),
                  ""},
        Arguments{"TheFirstOfKnownArgumentsIsAnswered",
                  "regline",
                  {"--version", "--help"},
                  "C",
                  "UTF-8",
                  0,
                  Version("regline"),
                  ""},
        Arguments{"RegsplitHelpInRussian",
                  "regsplit",
                  {"--help"},
                  "ru_RU.UTF-8",
                  "UTF-8",
                  0,
                  RussianHelp("regsplit"),
                  ""},
        Arguments{"ReglineHelpInRussianInKoi8r",
                  "regline",
                  {"-h"},
                  "ru_RU.KOI8-R",
                  "KOI8-R",
                  0,
                  RussianHelp("regline"),
                  ""},
        Arguments{"UnknownOption",
                  "regsplit",
                  {"-x"},
                  "C",
                  "UTF-8",
                  2,
                  "",
                  "regsplit: unknown argument: -x\n" + Usage("regsplit")},
        Arguments{"AnOperand",
                  "regline",
                  {"answers.txt"},
                  "C",
                  "UTF-8",
                  2,
                  "",
                  "regline: unknown argument: answers.txt\n" + Usage("regline")},
        Arguments{"AnUnknownOneAfterAKnownOne",
                  "regline",
                  {"--help", "--verbose"},
                  "C",
                  "UTF-8",
                  2,
                  "",
                  "regline: unknown argument: --verbose\n" + Usage("regline")},
        Arguments{"AnEmptyOne",
                  "regsplit",
                  {""},
                  "C",
                  "UTF-8",
                  2,
                  "",
                  "regsplit: unknown argument: \n" + Usage("regsplit")},
        Arguments{"ControlCodesInItAreNotWrittenRaw",
                  "regsplit",
                  {"\x1b[2J-\x07"},
                  "C",
                  "UTF-8",
                  2,
                  "",
                  "regsplit: unknown argument: ?[2J-?\n" + Usage("regsplit")},
        Arguments{"UnknownInRussianInKoi8r",
                  "regline",
                  {"--ёж"},
                  "ru_RU.KOI8-R",
                  "KOI8-R",
                  2,
                  "",
                  "regline: неизвестный аргумент: --ёж\nИспользование: regline [--help | "
                  "--version]\n"}),
    [](const auto& info) { return std::string(info.param.what); });

struct Help {
  const char* what;
  const char* path;
  const char* locale;  // the value of LC_ALL, in UTF-8
};

void PrintTo(const Help& h, std::ostream* os) {
  *os << h.what;
}

class HelpWidthTest : public ::testing::TestWithParam<Help> {};

// Tests that every line of the help fits in 79 columns, one a character, so that an 80-column
// console, which wraps a line that fills it, shows each on one line.
TEST_P(HelpWidthTest, EveryLineFitsTheConsole) {
  testing_support::UseLocaleEnvironment({.lc_all = GetParam().locale}, LOCALES_DIR);
  const auto result = testing_support::RunProgram(GetParam().path, "", {.arguments = {"--help"}});
  ASSERT_EQ(result.status, 0);
  std::size_t start = 0;
  for (std::size_t end; (end = result.output.find('\n', start)) != std::string::npos;
       start = end + 1) {
    const std::string line = result.output.substr(start, end - start);
    std::size_t columns = 0;
    for (const char c : line) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    EXPECT_LE(columns, 79U) << line;
  }
  EXPECT_EQ(start, result.output.size()) << "the help does not end its last line";
}

INSTANTIATE_TEST_SUITE_P(Programs, HelpWidthTest,
                         ::testing::Values(Help{"RegsplitInEnglish", REGSPLIT_PATH, "C.UTF-8"},
                                           Help{"ReglineInEnglish", REGLINE_PATH, "C.UTF-8"},
                                           Help{"RegsplitInRussian", REGSPLIT_PATH, "ru_RU.UTF-8"},
                                           Help{"ReglineInRussian", REGLINE_PATH, "ru_RU.UTF-8"}),
                         [](const auto& info) { return std::string(info.param.what); });

// Tests that help that cannot be written is a write error, as in a dialogue.
TEST(ArgumentsTest, HelpOnAFullDiskIsAWriteError) {
  testing_support::UseLocaleEnvironment({.lc_all = "C"}, LOCALES_DIR);
  const auto result = testing_support::RunProgram(
      REGSPLIT_PATH, "", {.output = {{"/dev/full"}}, .arguments = {"--help"}});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.errors, "regsplit: write error: No space left on device\n");
}

}  // namespace
