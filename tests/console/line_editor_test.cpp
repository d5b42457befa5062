// Tests the programs' own line editor in-process, on a scripted keyboard and a model of the
// screen's rows: the lines it hands on for the keys typed, what the screen shows and where the
// cursor stands, and the line shown anew after a stop and a change of the screen's width.
#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec/utf8_codec.h"
#include "line_screen.h"
#include "scripted_keyboard.h"

namespace {

using console::CharacterMeasure;
using testing_support::KeyRead;
using testing_support::LineScreen;
using testing_support::ScriptedKeyboard;

// The screen: every write recorded, and followed on a model of its rows.
class Screen final : public console::ByteSink {
 public:
  explicit Screen(int columns) : rows(columns) {}
  bool Write(std::string_view bytes) override {
    written.append(bytes);
    rows.Write(bytes);
    return true;
  }
  std::string written;
  LineScreen rows;
};

// One run of the editor: the program has written prompt, and reads until the input ends.
struct EditorRun {
  EditorRun(std::vector<KeyRead> script, int columns, const std::string& prompt,
            CharacterMeasure::Rule rule = CharacterMeasure::Rule::kUtf8,
            console::ControlKeys keys = {})
      : prompt(prompt), keyboard(std::move(script), columns), screen(columns), measure(rule) {
    keyboard.keys = keys;
    line.Shown(prompt);
    screen.Write(prompt);
  }
  // Reads until the editor says the input has ended, the prompt written anew after each line;
  // returns what it handed on.
  std::string ReadAll() {
    std::string got;
    char buf[64];
    for (std::size_t n; (n = editor.Read(buf, sizeof buf)) != 0;) {
      got.append(buf, n);
      if (got.ends_with('\n')) screen.Write(prompt);
    }
    return got;
  }

  std::string prompt;
  ScriptedKeyboard keyboard;
  Screen screen;
  console::LineStart line;
  CharacterMeasure measure;
  codec::Utf8Codec codec;
  console::LineEditor editor{keyboard, screen, line, measure, codec};
};

struct KeysCase {
  const char* name;
  std::vector<std::string> reads;  // the keys, read by read
  std::string lines;               // what the reader is handed
  CharacterMeasure::Rule rule = CharacterMeasure::Rule::kUtf8;
  console::ControlKeys keys = {};
};

void PrintTo(const KeysCase& c, std::ostream* os) {
  *os << c.name;
}

class LineEditorKeysTest : public ::testing::TestWithParam<KeysCase> {};

// Tests that the keys typed give the lines the reader is handed, each with its line break.
TEST_P(LineEditorKeysTest, HandsOnTheEditedLines) {
  std::vector<KeyRead> script;
  for (const std::string& keys : GetParam().reads) script.push_back({keys});
  EditorRun run(script, 80, "Введите фамилию: ", GetParam().rule, GetParam().keys);
  EXPECT_EQ(run.ReadAll(), GetParam().lines);
  EXPECT_FALSE(run.screen.rows.left_the_line());
}

const std::string kLeft = "\x1b[D";
const std::string kRight = "\x1b[C";
const std::string kUp = "\x1b[A";
const std::string kDown = "\x1b[B";

INSTANTIATE_TEST_SUITE_P(
    Keys, LineEditorKeysTest,
    ::testing::Values(
        KeysCase{"PlainTyping", {"Иванов\r"}, "Иванов\n"},
        KeysCase{"LineFeedEndsTheLineToo", {"Иванов\n"}, "Иванов\n"},
        KeysCase{"LeftMendsATypo", {"Ивнов" + kLeft + kLeft + kLeft + "а\r"}, "Иванов\n"},
        KeysCase{"LeftInApplicationMode", {"ac\x1bODb\r"}, "abc\n"},
        KeysCase{"RightAfterLeft", {"abc" + kLeft + kLeft + kRight + "x\r"}, "abxc\n"},
        KeysCase{"RightAtTheEndStays", {"ab" + kRight + "c\r"}, "abc\n"},
        KeysCase{"LeftAtTheStartStays", {"b" + kLeft + kLeft + "a\r"}, "ab\n"},
        KeysCase{"HomeAndEnd", {"bc\x1b[Ha\x1b[Fd\r"}, "abcd\n"},
        KeysCase{"HomeAndEndInApplicationMode", {"bc\x1bOHa\x1bOFd\r"}, "abcd\n"},
        KeysCase{"HomeAndEndOfRxvt", {"bc\x1b[1~a\x1b[4~d\r"}, "abcd\n"},
        KeysCase{"HomeAndEndOfTheLinuxConsole", {"bc\x1b[7~a\x1b[8~d\r"}, "abcd\n"},
        KeysCase{"CtrlAAndCtrlE",
                 {"bc\x01"
                  "a\x05"
                  "d\r"},
                 "abcd\n"},
        KeysCase{"EraseKey",
                 {"abx\x7f"
                  "c\r"},
                 "abc\n"},
        KeysCase{"EraseKeyTakesAWholeLetter", {"абв\x7f\r"}, "аб\n"},
        KeysCase{"EraseKeyBeforeTheCursor", {"axb" + kLeft + "\x7f\r"}, "ab\n"},
        KeysCase{"EraseKeyAtTheStartErasesNothing", {"a" + kLeft + "\x7f\r"}, "a\n"},
        KeysCase{"EraseKeyAsSttySetsIt",
                 {"abx\x08"
                  "c\x7f\r"},
                 "abc\x7f\n",
                 CharacterMeasure::Rule::kUtf8,
                 {0x08, 0x15, 0x17, 0x04}},
        KeysCase{"DeleteUnderTheCursor", {"abxc" + kLeft + kLeft + "\x1b[3~\r"}, "abc\n"},
        KeysCase{"DeleteAtTheEndDeletesNothing", {"abc\x1b[3~\r"}, "abc\n"},
        KeysCase{"CtrlDUnderTheCursor", {"abxc" + kLeft + kLeft + "\x04\r"}, "abc\n"},
        KeysCase{"CtrlDAtTheEndOfALine", {"abc\x04\r"}, "abc\n"},
        KeysCase{"KillErasesBeforeTheCursor", {"abc" + kLeft + "\x15\r"}, "c\n"},
        KeysCase{"WordEraseTakesTheBlanksAndAWord", {"один два  \x17\r"}, "один \n"},
        KeysCase{"WordEraseTwice", {"один два\x17\x17x\r"}, "x\n"},
        KeysCase{
            "CtrlKErasesFromTheCursor", {"abcdef" + kLeft + kLeft + kLeft + "\x0b\r"}, "abc\n"},
        KeysCase{"CtrlLChangesNothing",
                 {"ab\x0c"
                  "c\r"},
                 "abc\n"},
        KeysCase{"UpBringsBackEarlierLines", {"мая\rфев\r" + kUp + kUp + "\r"}, "мая\nфев\nмая\n"},
        KeysCase{"UpThenEdit",
                 {"Иванов\r" + kUp +
                  "\x7f"
                  "ва\r"},
                 "Иванов\nИванова\n"},
        KeysCase{"DownBackToTheNewLine",
                 {"a\rb\rnew" + kUp + kUp + kDown + kDown + "\r"},
                 "a\nb\nnew\n"},
        KeysCase{"UpStopsAtTheOldest", {"a\rb\r" + kUp + kUp + kUp + kDown + "\r"}, "a\nb\nb\n"},
        KeysCase{"DownWithoutUpChangesNothing", {"ab" + kDown + "\r"}, "ab\n"},
        KeysCase{"UpInApplicationMode", {"a\r\x1bOA\r"}, "a\na\n"},
        KeysCase{
            "EmptyLinesAndRepeatsAreNotRecalled", {"a\r\ra\r" + kUp + kUp + "\r"}, "a\n\na\na\n"},
        KeysCase{"F3BringsBackTheLast", {"abc\rx\x1bOR\r"}, "abc\nabc\n"},
        KeysCase{"F3OfRxvt", {"abc\r\x1b[13~\r"}, "abc\nabc\n"},
        KeysCase{"F3OfTheLinuxConsole", {"abc\r\x1b[[C\r"}, "abc\nabc\n"},
        KeysCase{"F3WithNothingTyped", {"x\x1bOR\r"}, "x\n"},
        KeysCase{"UnknownSequencesAreDropped",
                 {"a\x1b[1;5Cb\x1b[15~c\x1bxd\x1b[2~e\x1bO5Rf\x1b[[Ag\r"},
                 "abcdefg\n"},
        KeysCase{"ASequenceCutByAControlGivesTheControl", {"ab\x1b[\x7f\r"}, "a\n"},
        KeysCase{"TwoEscapesStartAnew",
                 {"ab\x1b\x1b[D"
                  "c\r"},
                 "acb\n"},
        KeysCase{"ControlCodesAreInserted", {"a\x02\tb\r"}, "a\x02\tb\n"},
        KeysCase{"PastedLinesAreOneLineEach", {"один\nдва\rтри\r"}, "один\nдва\nтри\n"},
        KeysCase{"KeysCutAcrossReads", {"а\xd0", "\xb1\x1b[", "D", "x\r"}, "аxб\n"},
        KeysCase{"ACombiningMarkMovesWithItsLetter",
                 {"e\xcc\x81z" + kLeft + kLeft + "x\r"},
                 "xe\xcc\x81z\n"},
        KeysCase{"ACutCharacterStaysAsItsBytes",
                 {"a\xe2\x82" + kLeft + "b\r"},
                 "a\xe2"
                 "b\x82\n"},
        KeysCase{"ABytePutBeforeItsContinuation",
                 {"\x82\xac" + kLeft + kLeft + "\xe2x\r"},
                 "\xe2\x82\xacx\n"},
        KeysCase{
            "OneByteACharacter", {"\xe9\xf7\x7f\r"}, "\xe9\n", CharacterMeasure::Rule::kSingleByte},
        KeysCase{"ByTheLocale",
                 {"a\x7f"
                  "b\r"},
                 "b\n",
                 CharacterMeasure::Rule::kLocale},
        KeysCase{"TheLongestLine", {std::string(5000, 'a') + "\r"}, std::string(4095, 'a') + "\n"},
        KeysCase{"InputEndsMidLine", {"abc"}, "abc"}),
    [](const auto& info) { return std::string(info.param.name); });

// Tests that Ctrl-D on an empty line ends the input, as the kernel's line editing does, giving
// the terminal back its modes, and that a read after it edits a new line.
TEST(LineEditorTest, CtrlDOnAnEmptyLineEndsTheInput) {
  EditorRun run({{"\x04"}, {"abc\r"}}, 80, "> ");
  char buf[16];
  EXPECT_EQ(run.editor.Read(buf, sizeof buf), 0U);
  EXPECT_EQ(run.keyboard.give_backs, 1);
  EXPECT_EQ(run.editor.Read(buf, sizeof buf), 4U);
  EXPECT_EQ(std::string(buf, 4), "abc\n");
  EXPECT_EQ(run.keyboard.takes, 2);
}

// Tests that typing at the end of a line, the erase key and Enter write what the kernel's echo
// wrote, key by key, and that a change elsewhere rewrites the line.
TEST(LineEditorTest, PlainTypingWritesWhatTheKernelEchoed) {
  EditorRun run({{"а"}, {"б"}, {"\x7f"}, {"в"}, {kLeft}, {"\r"}}, 80, "> ");
  run.ReadAll();
  EXPECT_EQ(run.screen.written,
            "> "
            "а"
            "б"
            "\b \b"
            "в"
            "\r\x1b[J> ав\r\x1b[3C"
            "\r\x1b[J> ав"
            "\n> ");
}

// Tests that a reader with a small buffer is handed a line in pieces, nothing lost.
TEST(LineEditorTest, HandsALineToASmallBuffer) {
  EditorRun run({{"abcdef\rg\r"}}, 80, "> ");
  std::string got;
  char buf[4];
  for (std::size_t n; (n = run.editor.Read(buf, sizeof buf)) != 0;) got.append(buf, n);
  EXPECT_EQ(got, "abcdef\ng\n");
}

struct ScreenCase {
  const char* name;
  int columns;
  std::string prompt;
  std::string keys;
  std::vector<std::string> rows;  // of the screen, the line's first row first
  int row;                        // of the cursor
  int column;
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
  *os << c.name;
}

class LineEditorScreenTest : public ::testing::TestWithParam<ScreenCase> {};

// Tests what the screen shows of the line after the keys, and where its cursor stands.
TEST_P(LineEditorScreenTest, ShowsTheLineWithTheCursorInPlace) {
  EditorRun run({{GetParam().keys}}, GetParam().columns, GetParam().prompt);
  run.ReadAll();
  EXPECT_EQ(run.screen.rows.Rows(), GetParam().rows);
  EXPECT_EQ(run.screen.rows.row(), GetParam().row);
  EXPECT_EQ(run.screen.rows.column(), GetParam().column);
  EXPECT_FALSE(run.screen.rows.left_the_line());
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LineEditorScreenTest,
    ::testing::Values(
        ScreenCase{"Typing", 80, "Введите фамилию: ", "Иванов", {"Введите фамилию: Иванов"}, 0, 23},
        ScreenCase{"AfterLeft",
                   80,
                   "Введите фамилию: ",
                   "Ивнов" + kLeft + kLeft + kLeft,
                   {"Введите фамилию: Ивнов"},
                   0,
                   19},
        ScreenCase{"AfterErase", 80, "> ", "abc\x7f\x7f", {"> a"}, 0, 3},
        ScreenCase{"DoubleWidth", 80, "> ", "中文x" + kLeft + kLeft, {"> 中文x"}, 0, 4},
        ScreenCase{"CombiningMark", 80, "> ", "e\xcc\x81z" + kLeft, {"> e\xcc\x81z"}, 0, 3},
        ScreenCase{"ControlCodePicture", 80, "> ", "a\x02\x7f", {"> a"}, 0, 3},
        ScreenCase{
            "ControlCodesAsTheListingShowsThem", 80, "> ", "a\x02\x1b\x1b", {"> a\u263b"}, 0, 4},
        ScreenCase{"InvalidByte", 80, "> ", "a\xff", {"> a?"}, 0, 4},
        ScreenCase{"FullRow", 10, "ab", "12345678", {"ab12345678"}, 1, 0},
        ScreenCase{"Wrapped", 10, "> ", "abcdefghijkl", {"> abcdefgh", "ijkl"}, 1, 4},
        ScreenCase{"EditedAcrossTheWrap",
                   10,
                   "> ",
                   "abcdefghijkl" + kLeft + kLeft + kLeft + kLeft + kLeft + "X",
                   {"> abcdefgX", "hijkl"},
                   1,
                   0},
        ScreenCase{
            "ErasedBackOverTheWrap", 10, "> ", "abcdefghij\x7f\x7f\x7f", {"> abcdefg"}, 0, 9},
        ScreenCase{"HomeOnAWrappedLine",
                   10,
                   "> ",
                   "abcdefghijklmnopqrstu\x1b[H",
                   {"> abcdefgh", "ijklmnopqr", "stu"},
                   0,
                   2},
        ScreenCase{"EndAfterHome",
                   10,
                   "> ",
                   "abcdefghijklmnopqrstu\x1b[H\x1b[F",
                   {"> abcdefgh", "ijklmnopqr", "stu"},
                   2,
                   3},
        ScreenCase{"WideCharacterAtTheRowsEnd", 10, "> ", "1234567中", {"> 1234567", "中"}, 1, 2},
        ScreenCase{
            "LongPromptWraps", 10, "Фамилия и имя: ", "ab" + kLeft, {"Фамилия и", "имя: ab"}, 1, 6},
        // The first line ends, and the second is edited on the row after it.
        ScreenCase{"DownShowsAShorterLineThanUp",
                   10,
                   "> ",
                   "abcdefghijklmno\rx" + kUp + kUp + kDown,
                   {"> abcdefgh", "ijklmno", "> x"},
                   2,
                   3}),
    [](const auto& info) { return std::string(info.param.name); });

// Tests that after a stop, with the shell's lines under the line, the line is shown anew once
// after them with the cursor where it was, and that the editor takes the terminal's modes again.
TEST(LineEditorTest, ShowsTheLineAnewAfterAStop) {
  EditorRun run({{"abcdefghijkl"}, {"", true}, {"x"}}, 10, "> ");
  run.ReadAll();
  EXPECT_EQ(run.keyboard.takes, 2);
  EXPECT_EQ(run.screen.written,
            "> "
            // the line wraps, the cursor on its second row
            "\r\x1b[J> abcdefghijkl\r\x1b[4C"
            // continued: the whole line again, from where the cursor stands
            "\r\x1b[J> abcdefghijkl\r\x1b[4C"
            // and typed on from there
            "x");
}

// Tests that a stop while the question was being written, with the shell's lines after it, has
// the question written anew from the start of the cursor's line, once, and typing go on after it:
// never the question a second time after the first on one line.
TEST(LineEditorTest, ShowsTheQuestionOnceAfterAStopWhileItWasWritten) {
  EditorRun run({{"ab"}}, 20, "> ");
  run.keyboard.ContinueBeforeTheRead();
  run.ReadAll();
  EXPECT_EQ(run.screen.written, "> \r\x1b[J> \r\x1b[2Cab");
}

// Tests that F3 after a continue, over a recalled letter that has taken a mark and another letter,
// shows the line anew rather than erasing one step back, which would leave the mark on the screen.
TEST(LineEditorTest, RecallsAwayAMarkAfterAStop) {
  EditorRun run({{"А\r\x1bOR\xcc\x81я"}, {"", true}, {"\x1bOR"}}, 80, "> ");
  run.ReadAll();
  EXPECT_EQ(run.screen.rows.Rows(), (std::vector<std::string>{"> А", "> А"}));
  EXPECT_EQ(run.screen.rows.column(), 3);
}

// Tests that after a stop at a wait on a line of its own, under the menu, the menu is shown again
// once after the shell's lines, then the line, and that typing goes on there.
TEST(LineEditorTest, ShowsTheMenuAgainAfterAStopAtItsWait) {
  const std::string menu = "Menu\n1-Add\n0-Exit\n";
  EditorRun run({{"", true}, {"1"}}, 20, menu);
  run.ReadAll();
  EXPECT_EQ(run.screen.written, menu + "\r\x1b[J" + menu + "\r\x1b[J\r1");
}

// Tests that a change of the screen's width rewrites the line from the row that the terminal's
// own wrapping at the new width has left it on.
TEST(LineEditorTest, FollowsANewWidth) {
  EditorRun run({{"abcdefghijkl"}, {"", false, 20}, {"m"}, {"", false, 5}, {"n"}}, 10, "> ");
  run.ReadAll();
  const std::string& w = run.screen.written;
  // At 20 columns the line takes one row: no move up before it is rewritten.
  EXPECT_NE(w.find("\r\x1b[J> abcdefghijkl\r\x1b[14Cm"), std::string::npos);
  // At 5 columns its cursor, after the m, stands at the start of the fourth row.
  EXPECT_NE(w.find("\x1b[3A\r\x1b[J> abcdefghijklm\r\n\r\x1b[3A\r\x1b[J> abcdefghijklmn\r\x1b[1C"),
            std::string::npos);
}

}  // namespace
