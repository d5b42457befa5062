// Tests of the birth-date line scan on the lines that show each of its rules.
#include "regline/date_scan.h"

#include <gtest/gtest.h>

#include "cp866_convert.h"

namespace {

using testing_support::Cp866;
using testing_support::Utf8;

struct ScanCase {
  const char* line;
  const char* day;
  const char* month;
};

void PrintTo(const ScanCase& c, std::ostream* os) {
  *os << '"' << c.line << '"';
}

class DateScanTest : public ::testing::TestWithParam<ScanCase> {};

// Tests the day key and month key of one line.
TEST_P(DateScanTest, Keys) {
  const std::string line = Cp866(GetParam().line);
  const regline::DateKeys keys = regline::Parse(line);
  EXPECT_EQ(Utf8(keys.day.view()), GetParam().day) << GetParam().line;
  EXPECT_EQ(Utf8(keys.month), GetParam().month) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DateScanTest,
    ::testing::Values(
        ScanCase{"5 мая 1990", "05", "мая"}, ScanCase{"12 сентября 1985", "12", "сен"},
        // no letter within ten characters: the tenth character is the month
        ScanCase{"31.12.1999", "31", "9"},
        // the digit is the last character, and the month search runs off the end
        ScanCase{"мая 5", "05", ""},
        // no digit within ten: the tenth character starts the day, position 11 the month
        ScanCase{"абвгдежзик7", "к7", "7"},
        // the digit at position 10: the month is taken from position 11 without a search
        ScanCase{"         1мая", "01", "мая"},
        // the month search stops at position 10 on the day's second digit
        ScanCase{"        15 мая", "15", "5 м"}, ScanCase{"", "0", ""},
        ScanCase{"5мая", "05", "мая"}, ScanCase{"123 апреля", "12", "апр"},
        ScanCase{"1 Января 2000", "01", "Янв"},
        // a pseudographic character counts as a Cyrillic letter
        ScanCase{"7 ░ мая", "07", "░ м"},
        // a line shorter than the month word's three letters
        ScanCase{"1 ма", "01", "ма"},
        // the letters' range from both ends: А (128) and я (239) are letters, the DEL below (127)
        // and Ё above (240) are not
        ScanCase{"5 Августа 1990", "05", "Авг"}, ScanCase{"5 А мая 1990", "05", "А м"},
        ScanCase{"5 я мая 1990", "05", "я м"}, ScanCase{"5 \x7F мая 1990", "05", "мая"},
        ScanCase{"5 Ё мая 1990", "05", "мая"}));

}  // namespace
