// Feeds the real programs what no keyboard should send: huge words and lines, NUL bytes, every
// kind of invalid UTF-8, characters CP866 lacks, control characters and CR LF line ends. Each run
// must end with status 0 and valid UTF-8 output, in a bounded resident set whatever the size of
// the input.
//
// Plan: 1. inputs of 100 MB, fed in pieces so that this process never holds them;
//       2. short hostile texts, each placed at the menu, in every answer and at the pause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_run.h"
#include "utf8_check.h"

namespace {

using testing_support::InputPiece;
using testing_support::RunProgram;

// The peak resident set allowed, whatever the input; ru_maxrss counts KiB.
constexpr long kPeakRssKib = 16 << 10;

// Sizes of a huge input: a piece of 10 kB fed 10 000 times over.
constexpr std::size_t kPieceBytes = 10'000;
constexpr std::size_t kPieces = 10'000;

struct Hostile {
  std::string what;
  const char* path;
  std::string head;
  std::string piece;  // fed kPieces times over after head when not empty
  std::string tail;
  std::string expected;  // a text the output must contain, when not empty
};

void PrintTo(const Hostile& h, std::ostream* os) {
  *os << h.what;
}

// text repeated up to kPieceBytes bytes, whole copies only.
std::string Piece(std::string_view text) {
  std::string out;
  while (out.size() + text.size() <= kPieceBytes) out += text;
  return out;
}

class HostileInputTest : public ::testing::TestWithParam<Hostile> {};

// Tests that the program survives the input with status 0, writes only valid UTF-8, stays within
// the resident-set bound and, when the case names one, shows the expected text.
TEST_P(HostileInputTest, EndsNormallyInBoundedMemory) {
  const Hostile& h = GetParam();
  std::vector<InputPiece> input = {{h.head}};
  if (!h.piece.empty()) input.push_back({h.piece, kPieces});
  input.push_back({h.tail});
  const auto result = RunProgram(h.path, input, {.alarm_seconds = 120});
  ASSERT_EQ(result.signal, 0);
  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(testing_support::IsValidUtf8(result.output));
  if (!h.expected.empty()) {
    EXPECT_NE(result.output.find(h.expected), std::string::npos);
  }
  // Under an emulator the resident set is the emulator's too, some 18 MiB before the program's.
  if (!testing_support::ProgramsRunUnderEmulator()) {
    EXPECT_LT(result.peak_rss_kib, kPeakRssKib);
  }
  RecordProperty("peak_rss_kib", std::to_string(result.peak_rss_kib));
}

std::vector<Hostile> HugeInputs() {
  const std::string word = Piece("я");
  const std::string words = Piece("Иванов ");
  return {
      {"RegsplitWordAtTheMenu", REGSPLIT_PATH, "", word, "\n0\n", ""},
      {"RegsplitWordAsTheSurname", REGSPLIT_PATH, "1 ", word, " Иван Иванович 5 мая 1990 3 x 0\n",
       "яяяяяяяяяяяяяя Иван Иванович"},
      {"RegsplitBlanksWithoutLineBreak", REGSPLIT_PATH, "", Piece(" \t\r\v\f"), "0", ""},
      {"RegsplitWordAtThePause", REGSPLIT_PATH, "1 Иванов Иван Иванович 5 мая 1990 3 ", word,
       " 0\n", "Иванов Иван Иванович"},
      {"ReglineLineAtTheMenu", REGLINE_PATH, "3", words, "\n\n0\n", "Таблица пуста"},
      {"ReglineLineAsTheSurname", REGLINE_PATH, "1\n", words,
       "\nИван\nИванович\n5 мая 1990\n3\n\n0\n", "Иванов Иванов И Иван Иванович"},
      {"ReglineDateLineWithoutLineBreak", REGLINE_PATH, "1\nИванов\nИван\nИванович\n", word, "",
       ""},
      {"ReglineLineAtThePause", REGLINE_PATH, "3\n", word, "\n0\n", ""},
  };
}

INSTANTIATE_TEST_SUITE_P(Huge, HostileInputTest, ::testing::ValuesIn(HugeInputs()),
                         [](const auto& info) { return info.param.what; });

struct Bytes {
  const char* what;
  std::string text;
};

// Short texts that no keyboard should send.
const std::vector<Bytes> kHostileBytes = {
    {"NulBytes", std::string("\0Ив\0ан\0", 9)},
    {"StrayContinuationBytes", "\x80\xBF\x80"},
    {"OverlongForms", "\xC0\xAF\xC1\xBF\xE0\x80\xAF\xF0\x80\x80\xAF"},
    {"EncodedSurrogates", "\xED\xA0\x80\xED\xBF\xBF"},
    {"BeyondUnicodeAndNeverLeadBytes", "\xF4\x90\x80\x80\xF5\xFE\xFF"},
    {"TruncatedSequences", "\xE2\x82Я\xF0\x9F\x98"},
    {"Emoji", "😀🎉"},
    {"Cjk", "中文字"},
    {"LatinAccents", "éñüÅ"},
    {"ControlCharacters", "\x01\x02\x07\b\x1b[2J\x7f"},
    {"CrLfLineEnds", "\r\n\r\n"},
    // Cut off at the very end of input when it stands last.
    {"TruncatedAtEndOfInput", "\xF0\x9F\x98"},
};

// A session of each program with x at the menu, inside every answer and at the pause, ending
// with x and no line break.
std::vector<Hostile> ShortInputs() {
  std::vector<Hostile> cases;
  for (const Bytes& b : kHostileBytes) {
    const std::string& x = b.text;
    cases.push_back({std::string("Regsplit") + b.what, REGSPLIT_PATH,
                     x + "\n1 Ив" + x + " " + x + " От" + x + " 5" + x + " м" + x + " 1" + x +
                         "\n3 " + x + "\n2 " + x + " " + x + " " + x + " " + x + "\n" + x,
                     "", "", ""});
    cases.push_back({std::string("Regline") + b.what, REGLINE_PATH,
                     x + "\n1\nИв" + x + "\n" + x + "\nОт" + x + "\n5 " + x + " мая\n3\n" + x +
                         "\n2\n" + x + "\n" + x + "\n" + x + "\n" + x + "\n" + x,
                     "", "", ""});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Short, HostileInputTest, ::testing::ValuesIn(ShortInputs()),
                         [](const auto& info) { return info.param.what; });

}  // namespace
