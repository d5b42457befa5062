// Runs the real programs on a session whose listing is several times the output buffer (256 KiB),
// in UTF-8 and in KOI8-R through iconv: the output, compared whole with one built here from the
// layout of the rows, must hold every row whole and in order wherever the buffer fills.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "case_name.h"
#include "dialogue_texts.h"
#include "program_run.h"
#include "recode.h"

namespace {

using testing_support::Recode;
namespace split = testing_support::split;
namespace line = testing_support::line;

// Persons in the register: a listing of some 900 KB in KOI8-R and 1.3 MB in UTF-8.
constexpr std::size_t kPersons = 12'000;

// Columns of UTF-8 text: one for each character.
std::size_t Columns(std::string_view utf8) {
  std::size_t n = 0;
  for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// text followed by spaces up to width columns.
std::string Left(std::string_view text, std::size_t width) {
  const std::size_t n = Columns(text);
  return std::string(text) + std::string(width > n ? width - n : 0, ' ');
}

// text after spaces up to width columns.
std::string Right(std::string_view text, std::size_t width) {
  const std::size_t n = Columns(text);
  return std::string(width > n ? width - n : 0, ' ') + std::string(text);
}

struct Person {
  std::string keys;  // the addition's keystrokes, the menu choice included
  std::string row;   // the person's row in the listing
};

struct Program {
  const char* name;
  const char* path;
  std::string menu;
  std::string prompts;  // everything one addition writes after the menu
  std::string heading;  // the listing's heading and rule
  std::vector<Person> persons;
  std::string between;  // what stands between two rows
  std::string list;     // the keystrokes of the listing and of the pause after it
};

// regsplit: names in 41 columns, the date in 24, then the sign; a line break between rows. The
// persons' characters take one, two and three bytes in UTF-8; a name is cut to 14 characters;
// the sign of a date that finds none is eight spaces.
Program Regsplit() {
  const auto row = [](std::string_view names, std::string_view date, std::string_view sign) {
    return Left(names, 41) + Left(date, 24) + std::string(sign);
  };
  return {
      "regsplit",
      REGSPLIT_PATH,
      split::kMenu,
      split::kAskFam + split::kAskName + split::kAskFanem + split::kAskDay + split::kAskMonth +
          split::kAskYear,
      split::kHeading,
      {{"1 Иванов Иван Иванович 5 мая 1990\n", row("Иванов Иван Иванович", "5 мая 1990", "телец")},
       {"1 Ёлкин░ Ян Ильич 28 октября 1985\n",
        row("Ёлкин░ Ян Ильич", "28 октября 1985", "скорпион")},
       {"1 Преображенская Александра Константиновна 30 Мая 2001\n",
        row("Преображенская Александра Константиновна", "30 Мая 2001", std::string(8, ' '))},
       {"1 Салтыков-Щедрин Мария Петровна 1 января 1999\n",
        row("Салтыков-Щедри Мария Петровна", "1 января 1999", "козерог")}},
      "\n",
      "3\nx\n"};
}

// regline: the date right-aligned so that the names and the date fill 57 columns, unless the
// names leave no room, then the sign right-aligned in 15, a space where the date finds none; each
// row ends its line. Names are cut to 15 characters, so that a row may pass 80 columns.
Program Regline() {
  const auto row = [](std::string_view names, std::string_view date, std::string_view sign) {
    const std::size_t n = Columns(names);
    return std::string(names) + Right(date, n < 57 ? 57 - n : 0) + Right(sign, 15) + "\n";
  };
  return {
      "regline",
      REGLINE_PATH,
      line::kMenu,
      line::kAskFam + line::kAskName + line::kAskFanem + line::kAskDate,
      line::kHeading,
      {{"1\nИванов\nИван\nИванович\n5 мая 1990\n",
        row("Иванов Иван Иванович", "5 мая 1990", "телец")},
       {"1\nЁлкин░\nЯн\nИльич\n28 октября 1985 г.\n",
        row("Ёлкин░ Ян Ильич", "28 октября 1985 г.", "скорпион")},
       {"1\nСалтыков-Щедрин\nМария-Елизавета\nАлександровна-Кюри\n28 сентября 1985 года\n",
        row("Салтыков-Щедрин Мария-Елизавета Александровна-К", "28 сентября 1985 года", "весы")},
       {"1\nФон Бок\nЯ\nЁ\n1 Января\n", row("Фон Бок Я Ё", "1 Января", " ")}},
      "",
      "3\n\n"};
}

void PrintTo(const Program& p, std::ostream* os) {
  *os << p.name;
}

struct Locale {
  const char* name;     // the value of LC_ALL
  const char* codeset;  // what the UTF-8 of the session is converted to for it
};

void PrintTo(const Locale& l, std::ostream* os) {
  *os << l.name;
}

// The same bytes, or where the first difference is.
::testing::AssertionResult SameBytes(const std::string& got, const std::string& expected) {
  if (got == expected) return ::testing::AssertionSuccess();
  std::size_t at = 0;
  while (at < got.size() && at < expected.size() && got[at] == expected[at]) ++at;
  std::size_t from = at > 40 ? at - 40 : 0;
  while (from > 0 && (static_cast<unsigned char>(expected[from]) & 0xC0) == 0x80) --from;
  return ::testing::AssertionFailure()
         << got.size() << " bytes instead of " << expected.size() << ", the first difference at "
         << at << ": got \"" << got.substr(from, 80) << "\", expected \""
         << expected.substr(from, 80) << "\"";
}

class LargeListingTest : public ::testing::TestWithParam<std::tuple<Program, Locale>> {};

// Tests the session that adds the persons in turn kPersons times in all, lists them and ends.
TEST_P(LargeListingTest, EveryRowWholeAndInOrder) {
  const auto& [p, locale] = GetParam();
  if (const auto why = testing_support::CodesetMissing(locale.codeset)) GTEST_SKIP() << *why;
  std::string keys, expected = p.menu;
  for (std::size_t i = 0; i < kPersons; ++i) {
    keys += p.persons[i % p.persons.size()].keys;
    expected += p.prompts + p.menu;
  }
  keys += p.list + "0\n";
  expected += p.heading;
  for (std::size_t i = 0; i < kPersons; ++i) {
    if (i != 0) expected += p.between;
    expected += p.persons[i % p.persons.size()].row;
  }
  expected += p.menu;
  ::setenv("LOCPATH", LOCALES_DIR, 1);
  ::setenv("LC_ALL", locale.name, 1);
  const auto result = testing_support::RunProgram(
      p.path, Recode(keys, "UTF-8", locale.codeset).value(), {.alarm_seconds = 30});
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.errors, "");
  EXPECT_TRUE(SameBytes(result.output, Recode(expected, "UTF-8", locale.codeset).value()));
}

INSTANTIATE_TEST_SUITE_P(Programs, LargeListingTest,
                         ::testing::Combine(::testing::Values(Regsplit(), Regline()),
                                            ::testing::Values(Locale{"ru_RU.UTF-8", "UTF-8"},
                                                              Locale{"ru_RU.KOI8-R", "KOI8-R"})),
                         [](const auto& info) {
                           return testing_support::CaseName(
                               std::string(std::get<0>(info.param).name) + "_" +
                               std::get<1>(info.param).codeset);
                         });

}  // namespace
