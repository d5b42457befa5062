// Tests of the zodiac lookup at the boundaries of its rows.
#include "core/zodiac.h"

#include <gtest/gtest.h>

#include "core/line_record.h"
#include "cp866_convert.h"

namespace {

using testing_support::Cp866;
using testing_support::Utf8;

struct SignCase {
  const char* month;
  const char* day;
  const char* sign;  // empty: no row matches
};

void PrintTo(const SignCase& c, std::ostream* os) {
  *os << c.day << ' ' << c.month;
}

class SignForTest : public ::testing::TestWithParam<SignCase> {};

// Tests the sign each month key and day key gives.
TEST_P(SignForTest, Sign) {
  const auto sign = reg::SignFor(Cp866(GetParam().month), Cp866(GetParam().day));
  EXPECT_EQ(sign ? Utf8(*sign) : "", GetParam().sign);
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, SignForTest,
    ::testing::Values(SignCase{"апр", "20", "овен"}, SignCase{"апр", "21", "телец"},
                      SignCase{"апр", "30", "телец"}, SignCase{"мар", "05", "рыбы"},
                      SignCase{"мар", "21", "овен"}, SignCase{"дек", "31", "козерог"},
                      SignCase{"янв", "01", "козерог"}, SignCase{"окт", "24", "скорпион"},
                      SignCase{"ноя", "22", "скорпион"}, SignCase{"мая", "21", "близнецы"},
                      // compared as text: "5" sorts after "21"
                      SignCase{"апр", "5", "телец"}, SignCase{"апр", "05", "овен"},
                      // a one-digit day key before the boundary's "2"
                      SignCase{"июн", "1", "близнецы"},
                      // unsigned bytes: a letter sorts after every digit
                      SignCase{"апр", "пя", "телец"}));

INSTANTIATE_TEST_SUITE_P(NoRow, SignForTest,
                         ::testing::Values(SignCase{"май", "05", ""}, SignCase{"Апр", "05", ""},
                                           SignCase{"", "05", ""}, SignCase{"ап", "05", ""},
                                           SignCase{"апре", "05", ""}));

// Tests that Lookup keeps the caller's blank when no row matches and replaces it otherwise.
TEST(LookupTest, SetsZodiakOnlyOnMatch) {
  reg::line::inform r{};
  r.zodiak.assign(" ");
  reg::Lookup(Cp866("Янв"), "01", r);
  EXPECT_EQ(r.zodiak.view(), " ");
  reg::Lookup(Cp866("янв"), "01", r);
  EXPECT_EQ(Utf8(r.zodiak.view()), "козерог");
}

}  // namespace
