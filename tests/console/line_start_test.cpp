// Tests the following of the screen's line through the bytes shown on it: whether the cursor is
// at the line's start, and the copy of the line, or of a short screen, kept to show it again.
#include "console/line_start.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Shown {
  const char* what;
  std::vector<std::string> writes;  // the bytes shown, write by write
  std::string unended;              // the copy of the line then
  bool at_start;
};

void PrintTo(const Shown& s, std::ostream* os) {
  *os << s.what;
}

class LineStartTest : public ::testing::TestWithParam<Shown> {};

// Tests that after the writes the cursor is at the line's start or not, and that the copy holds
// the bytes since the last line break or screen clear, across writes.
TEST_P(LineStartTest, KeepsTheLineSinceItsStart) {
  console::LineStart line;
  for (const std::string& bytes : GetParam().writes) line.Shown(bytes);
  EXPECT_EQ(line.at_start(), GetParam().at_start);
  EXPECT_EQ(line.unended(), GetParam().unended);
}

const std::string kClear(console::kClearScreen);
// A line longer than the copy holds, typed mostly.
const std::string kLong(4096, 'x');

INSTANTIATE_TEST_SUITE_P(
    Writes, LineStartTest,
    ::testing::Values(
        Shown{"NothingShown", {}, "", true},
        Shown{"AQuestion", {"Введите имя: "}, "Введите имя: ", false},
        Shown{"AfterALineBreak", {"Меню\n0-выход\nВведите: "}, "Введите: ", false},
        Shown{"EndedByALineBreak", {"Введите: Иванов\n"}, "", true},
        Shown{"AcrossWrites", {"a\nВведите ", "имя: ", "Иван"}, "Введите имя: Иван", false},
        Shown{"EmptyWriteChangesNothing", {"Введите: ", ""}, "Введите: ", false},
        Shown{"AfterAClear", {"старый\n", kClear + "Введите: "}, "Введите: ", false},
        Shown{"EndedByAClear", {"Введите: " + kClear}, "", true},
        Shown{"ClearAfterTheLastLineBreak", {"a\nb" + kClear + "c"}, "c", false},
        Shown{"LineBreakAfterTheLastClear", {kClear + "a\nb"}, "b", false},
        Shown{"LongerThanTheCopy", {"Введите: ", kLong}, "", false},
        Shown{"NewLineAfterALongOne", {kLong, "\nВведите: "}, "Введите: ", false}),
    [](const auto& info) { return std::string(info.param.what); });

struct Again {
  const char* what;
  std::vector<std::string> writes;  // the bytes shown, write by write
  std::string again;                // what a continue after a stop shows again then
};

void PrintTo(const Again& a, std::ostream* os) {
  *os << a.what;
}

class ShownAgainTest : public ::testing::TestWithParam<Again> {};

// Tests that a continue shows again the line under the cursor, or, at the start of a line, the
// whole screen since its clear while the copy holds it, and only the line once it does not.
TEST_P(ShownAgainTest, ShowsTheLineOrTheShortScreen) {
  console::LineStart line;
  for (const std::string& bytes : GetParam().writes) line.Shown(bytes);
  EXPECT_EQ(line.shown_again(), GetParam().again);
}

const std::string kMenu = "Меню\n1-добавить\n0-выход\n";

INSTANTIATE_TEST_SUITE_P(
    Writes, ShownAgainTest,
    ::testing::Values(
        Again{"NothingShown", {}, ""}, Again{"TheMenu", {"старый\n" + kClear + kMenu}, kMenu},
        Again{"TheMenuAcrossWrites", {kClear + "Меню\n", "1-добавить\n0-выход\n"}, kMenu},
        Again{"TheMenuAndAnEmptyLineTyped", {kClear + kMenu, "\n"}, kMenu + "\n"},
        Again{"AQuestionAfterAnswers", {kClear + "Фамилия: Иванов\n", "Имя: "}, "Имя: "},
        Again{"AScreenLongerThanTheCopy", {kClear + kLong + "\n"}, ""},
        Again{"ALineBreakAfterALongScreen", {kClear + kMenu, kLong, "\n"}, ""},
        // The second write outgrows the copy: the line begun in the first is kept whole.
        Again{"ALineAcrossTheScreensEndOfCopy",
              {kClear + std::string(1000, 'r') + "\nВведите: ", "Иван Иванович"},
              "Введите: Иван Иванович"},
        Again{"ALineAfterALongScreen", {kClear + kLong + "\nВведите: "}, "Введите: "},
        Again{"ANewScreenAfterALongOne", {kClear + kLong, kClear + kMenu}, kMenu}),
    [](const auto& info) { return std::string(info.param.what); });

// Tests that a line ended by the user (the Enter of a console read) leaves the cursor at the
// start of a line and nothing to show again.
TEST(LineStartTest, LineEndedByTheUser) {
  console::LineStart line;
  line.Shown("Введите имя: Иван");
  line.LineEnded();
  EXPECT_TRUE(line.at_start());
  EXPECT_EQ(line.unended(), "");
  EXPECT_EQ(line.shown_again(), "");
  line.Shown("Введите: ");
  EXPECT_EQ(line.unended(), "Введите: ");
}

}  // namespace
