// Tests of the zodiac lookup at the boundaries of its rows.
#include "core/zodiac.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The twelve month keys, each with the sign of its 1st day.
struct Month {
  const char* key;
  const char* sign;
};

constexpr Month kMonths[] = {{"янв", "козерог"}, {"фев", "водолей"},  {"мар", "рыбы"},
                             {"апр", "овен"},    {"мая", "телец"},    {"июн", "близнецы"},
                             {"июл", "рак"},     {"авг", "лев"},      {"сен", "дева"},
                             {"окт", "весы"},    {"ноя", "скорпион"}, {"дек", "стрелец"}};

// The sign of the 1st for a key that is one of the twelve, or "" for any other.
std::string SignOfTheFirst(const std::string& cp866_key) {
  for (const Month& m : kMonths) {
    if (Cp866(m.key) == cp866_key) return m.sign;
  }
  return "";
}

// A month key and one position of its three letters.
struct NearMiss {
  const char* key;
  std::size_t at;
};

void PrintTo(const NearMiss& n, std::ostream* os) {
  *os << n.key << " at " << n.at;
}

class NearMissTest : public ::testing::TestWithParam<NearMiss> {};

// Tests that a key with any other byte at one position finds no sign, unless it is another month
// of the table: a sign needs all three letters, so a lookup that compared fewer would give the
// month's sign here.
TEST_P(NearMissTest, NoSignWithOneLetterChanged) {
  const std::string key = Cp866(GetParam().key);
  for (unsigned b = 0; b < 256; ++b) {
    std::string changed = key;
    changed[GetParam().at] = static_cast<char>(b);
    if (changed == key) continue;
    const auto sign = reg::SignFor(changed, "01");
    EXPECT_EQ(sign ? Utf8(*sign) : "", SignOfTheFirst(changed))
        << Utf8(changed) << " (" << b << ")";
  }
}

std::vector<NearMiss> NearMisses() {
  std::vector<NearMiss> cases;
  for (const Month& m : kMonths) {
    for (std::size_t at = 0; at < 3; ++at) cases.push_back({m.key, at});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryMonthAndPosition, NearMissTest, ::testing::ValuesIn(NearMisses()),
                         [](const auto& info) {
                           return "Month" + std::to_string(info.index / 3 + 1) + "Letter" +
                                  std::to_string(info.param.at + 1);
                         });

// Keys as a user may type them: a Latin letter that looks like the Cyrillic one (a, c, e, o, p),
// or a vowel mistyped in the middle.
INSTANTIATE_TEST_SUITE_P(LookAlikes, SignForTest,
                         ::testing::Values(SignCase{"мaя", "05", ""}, SignCase{"aпр", "05", ""},
                                           SignCase{"апp", "05", ""}, SignCase{"cен", "12", ""},
                                           SignCase{"сeн", "12", ""}, SignCase{"oкт", "12", ""},
                                           SignCase{"нoя", "12", ""}, SignCase{"дeк", "12", ""},
                                           SignCase{"мap", "12", ""}, SignCase{"фeв", "12", ""},
                                           SignCase{"сон", "12", ""},
                                           SignCase{"мая", "05", "телец"},
                                           SignCase{"сен", "12", "дева"}));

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
