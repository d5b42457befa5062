// Tests of the two keyboard readers against a plain model of what each answer must be: answers of
// every length after every gap, arriving in reads of every size and at every offset in them, kept
// to each field capacity the programs use. The input is CP866 itself, so that no decoding stands
// between the bytes and the reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codec/cp866_codec.h"
#include "console/byte_stream.h"
#include "console/input.h"
#include "console/output.h"
#include "memory_stream.h"
#include "regline/line_reader.h"
#include "regsplit/word_reader.h"

namespace {

// ---- What arrives: the text, and the reads it arrives in ----

// A first read of `first` bytes, then reads of `then`; the input's buffer takes at most 64 KiB.
struct ReadPlan {
  std::size_t first, then;
  // Where in its read the byte at pos arrives.
  std::size_t OffsetInRead(std::size_t pos) const {
    return pos < first ? pos : (pos - first) % then;
  }
};

constexpr std::size_t kWholeBuffer = std::size_t{1} << 16;

// Reads of every size from a byte to past the 32 characters a reader looks at at once.
std::vector<std::size_t> EveryReadSize() {
  std::vector<std::size_t> sizes;
  for (std::size_t size = 1; size <= 40; ++size) sizes.push_back(size);
  return sizes;
}

// Sizes around that window, and reads that fill the input's whole buffer, where a look past the
// text meets the end of its storage: for the cases that reads of every size would multiply.
constexpr std::size_t kReadSizes[] = {1, 2, 3, 15, 16, 17, 31, 32, 33, kWholeBuffer};

std::string Describe(const ReadPlan& plan) {
  const std::string then = "reads of " + std::to_string(plan.then);
  return plan.first == plan.then
             ? then
             : "a first read of " + std::to_string(plan.first) + ", then " + then;
}

// Delivers text as the plan says.
class PlannedSource final : public console::ByteSource {
 public:
  PlannedSource(std::string_view text, const ReadPlan& plan)
      : rest_(text), next_(plan.first), then_(plan.then) {}
  std::size_t Read(char* buf, std::size_t size) override {
    const std::size_t n = std::min({size, next_, rest_.size()});
    if (n != 0) std::memcpy(buf, rest_.data(), n);
    rest_.remove_prefix(n);
    next_ = then_;
    return n;
  }

 private:
  std::string_view rest_;
  std::size_t next_, then_;
};

// The keyboard as the programs have it, on a terminal that speaks CP866.
struct Keyboard {
  Keyboard(std::string_view text, const ReadPlan& plan) : source(text, plan) {}
  PlannedSource source;
  codec::Cp866Codec codec;
  testing_support::StringSink sink;
  console::Output output{sink, codec};
  console::Input in{source, codec, output};
};

// A first read this long leaves its text in the input's buffer past the end of every later,
// shorter read: stale blanks and line feeds there, one every other byte, which no reader may take
// for the end of an answer. It is itself a run of one-letter words, or lines.
const std::string kStale = [] {
  std::string text;
  for (int i = 0; i < 96; ++i) text += "a\n";
  return text;
}();

// Every byte value but those in `except`, in a scrambled order, so that Cyrillic letters, the
// bytes next to the blanks and those whose low seven bits are a blank (0x89, 0xA0...) stand
// among ASCII ones.
std::string BytesBut(std::string_view except) {
  std::string bytes;
  for (int i = 0; i < 256; ++i) {
    const char c = static_cast<char>(i * 97 % 256);
    if (except.find(c) == std::string_view::npos) bytes += c;
  }
  return bytes;
}

constexpr std::string_view kBlanks = " \t\n\v\f\r";
const std::string kWordBytes = BytesBut(kBlanks);
const std::string kLineBytes = BytesBut("\n");  // CR and the blanks among them

// length characters of alphabet, starting at its seed-th.
std::string Cycle(std::string_view alphabet, std::size_t seed, std::size_t length) {
  std::string text;
  for (std::size_t at = seed % alphabet.size(); text.size() < length; at = 0) {
    text += alphabet.substr(at, length - text.size());
  }
  return text;
}

// length blanks, every kind in turn from the seed-th.
std::string Blanks(std::size_t seed, std::size_t length) {
  return Cycle(kBlanks, seed, length);
}

// ---- The contract, modelled on the whole text ----

bool IsBlank(char c) {
  return kBlanks.find(c) != std::string_view::npos;
}

// WordReader::Answer from pos: the next word kept to capacity, pos left at the blank after it.
std::optional<std::string> ModelWord(std::string_view text, std::size_t& pos,
                                     std::size_t capacity) {
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  if (pos == text.size()) return std::nullopt;
  const std::size_t start = pos;
  while (pos < text.size() && !IsBlank(text[pos])) ++pos;
  return std::string(text.substr(start, std::min(pos - start, capacity)));
}

// LineReader::Answer from pos: the line up to LF or CR LF, or to the end, kept to capacity, pos
// left after its line break.
std::optional<std::string> ModelLine(std::string_view text, std::size_t& pos,
                                     std::size_t capacity) {
  if (pos == text.size()) return std::nullopt;
  const std::size_t lf = text.find('\n', pos);
  std::string_view line = text.substr(pos, lf - pos);
  if (lf == std::string_view::npos) {
    pos = text.size();
  } else {
    pos = lf + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  }
  return std::string(line.substr(0, capacity));
}

// ---- Comparing a reader with the model ----

// Bytes as a C string literal would show them.
std::string Shown(std::string_view bytes) {
  std::string shown = "\"";
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F && c != '"' && c != '\\') {
      shown += c;
    } else {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02X", b);
      shown += code;
    }
  }
  return shown + "\"";
}

std::string ShownAnswer(const std::optional<std::string>& answer) {
  return answer ? Shown(*answer) + " (" + std::to_string(answer->size()) + ")" : "none";
}

// A field of capacity characters with guard bytes after it, which no reader may write.
class GuardedField {
 public:
  explicit GuardedField(std::size_t capacity) : capacity_(capacity), bytes_(capacity + kGuard) {
    std::memcpy(bytes_.data() + capacity, Guard().data(), kGuard);
  }
  char* data() { return bytes_.data(); }
  std::string_view kept(std::size_t length) const { return {bytes_.data(), length}; }
  bool guard_intact() const {
    return std::memcmp(bytes_.data() + capacity_, Guard().data(), kGuard) == 0;
  }

 private:
  static constexpr std::size_t kGuard = console::Input::kReadAhead;
  // Unlike any run of input bytes.
  static const std::string& Guard() {
    static const std::string guard = [] {
      std::string bytes(kGuard, '\0');
      for (std::size_t i = 0; i < kGuard; ++i) bytes[i] = static_cast<char>(0xA5 ^ (i * 7));
      return bytes;
    }();
    return guard;
  }

  std::size_t capacity_;
  std::vector<char> bytes_;
};

// A field: its capacity, and a reader's Answer with it fixed at compile time, as each field of
// the programs has it.
template <class Reader>
struct Field {
  std::size_t capacity;
  std::optional<std::size_t> (*answer)(Reader&, char*);
};

template <class Reader, std::size_t N>
constexpr Field<Reader> FieldOf() {
  return {N, [](Reader& r, char* dst) { return r.template Answer<N>(dst); }};
}

// The pause, as a field that keeps nothing.
template <class Reader>
constexpr Field<Reader> PauseField() {
  return {
      0, [](Reader& r, char*) { return r.Pause() ? std::optional<std::size_t>(0) : std::nullopt; }};
}

template <class Reader>
std::string FieldName(const ::testing::TestParamInfo<Field<Reader>>& info) {
  return info.param.capacity == 0 ? "Pause" : "Capacity" + std::to_string(info.param.capacity);
}

template <class Reader>
void PrintTo(const Field<Reader>& field, std::ostream* os) {
  *os << FieldName<Reader>({field, 0});
}

// The pause, the fields of each program, and the largest field an answer may be copied into with
// one move (Input::kReadAhead).
using regline::LineReader;
using regsplit::WordReader;
const Field<WordReader> kWordFields[] = {PauseField<WordReader>(),  FieldOf<WordReader, 2>(),
                                         FieldOf<WordReader, 4>(),  FieldOf<WordReader, 9>(),
                                         FieldOf<WordReader, 14>(), FieldOf<WordReader, 64>()};
const Field<LineReader> kLineFields[] = {PauseField<LineReader>(), FieldOf<LineReader, 15>(),
                                         FieldOf<LineReader, 21>(), FieldOf<LineReader, 64>()};

// The model of a reader's Answer on the whole text: the answer from pos kept to capacity, pos
// moved past it; none at the end of input.
using ModelFn = std::optional<std::string> (*)(std::string_view, std::size_t&, std::size_t);

// Where the stream stands after pos: what Peek gives must be the text from there.
bool StandsAt(console::Input& in, std::string_view text, std::size_t pos) {
  const std::string_view next = in.Peek();
  if (pos == text.size()) return next.empty();
  const std::size_t n = std::min<std::size_t>(next.size(), 64);
  return n != 0 && next.substr(0, n) == text.substr(pos, n);
}

// Reads all of text with one reader and one capacity, each answer compared with the model's, the
// field's guard and where the stream stands after it; then once more at the end. Fails with the
// first difference.
template <class Reader>
::testing::AssertionResult ReadsAsModelled(std::string_view text, const ReadPlan& plan,
                                           const Field<Reader>& field, ModelFn model) {
  Keyboard keys(text, plan);
  Reader reader(keys.in);
  const std::size_t capacity = field.capacity;
  GuardedField dst(capacity);
  std::size_t pos = 0;
  for (int answers = 0, ends = 0; ends < 2; ++answers) {
    const std::size_t from = pos;
    const std::optional<std::string> expected = model(text, pos, capacity);
    const std::optional<std::size_t> length = field.answer(reader, dst.data());
    std::optional<std::string> got;
    if (length) got = std::string(dst.kept(std::min(*length, capacity)));
    std::string fault;
    if (length && *length > capacity) fault += "; length " + std::to_string(*length);
    if (got != expected) {
      fault += "; expected " + ShownAnswer(expected) + ", got " + ShownAnswer(got);
    }
    if (!dst.guard_intact()) fault += "; wrote past the field";
    if (!StandsAt(keys.in, text, pos)) fault += "; left the stream elsewhere";
    if (!fault.empty()) {
      return ::testing::AssertionFailure()
             << "answer " + std::to_string(answers) + ", from byte " + std::to_string(from) +
                    " (offset " + std::to_string(plan.OffsetInRead(from)) + " in its read) of " +
                    Shown(text.substr(from, 80)) + fault;
    }
    if (!expected) ++ends;
  }
  return ::testing::AssertionSuccess();
}

// Reads the text that text(plan) gives for each plan of a stale first read and then reads of
// each size, as modelled.
template <class Reader, class Sizes, class Text>
void ExpectAfterStaleRead(const Sizes& sizes, const Field<Reader>& field, ModelFn model,
                          Text text) {
  for (const std::size_t size : sizes) {
    const ReadPlan plan{kStale.size(), size};
    SCOPED_TRACE(Describe(plan));
    EXPECT_TRUE(ReadsAsModelled(kStale + text(plan), plan, field, model));
  }
}

// Reads each input alone, in reads of each size, as modelled: for the ways input ends.
template <class Reader>
void ExpectEachInput(const std::vector<std::string>& inputs, const Field<Reader>& field,
                     ModelFn model) {
  for (const std::size_t size : kReadSizes) {
    for (const std::string& input : inputs) {
      const ReadPlan plan{size, size};
      SCOPED_TRACE(Describe(plan) + ", input " + Shown(input));
      ASSERT_TRUE(ReadsAsModelled(input, plan, field, model));
    }
  }
}

constexpr std::size_t kLongest = 70;  // longest answer: past two windows of 32
constexpr std::size_t kWidestGap = 40;

// ---- Words ----

// Words of every length after every number of blanks, each ended by one blank.
std::string WordsAfterGaps() {
  std::string text;
  for (std::size_t gap = 0; gap <= kWidestGap; ++gap) {
    for (std::size_t length = 1; length <= kLongest; ++length) {
      text += Blanks(gap + length, gap) + Cycle(kWordBytes, gap * kLongest + length, length) +
              kBlanks[length % kBlanks.size()];
    }
  }
  return text;
}

// Words of every length starting at every offset of a read, each after a filler word that puts
// it there; the text follows the plan's first read.
std::string WordsAtOffsets(const ReadPlan& plan) {
  std::string text;
  for (std::size_t length = 1; length <= kLongest; ++length) {
    for (std::size_t offset = 0; offset < plan.then; ++offset) {
      // filler and its blank: 2 to then + 1 bytes
      const std::size_t here = plan.OffsetInRead(plan.first + text.size());
      const std::size_t filler = (offset + 2 * plan.then - here - 2) % plan.then + 1;
      text += Cycle(kWordBytes, offset, filler) + kBlanks[offset % kBlanks.size()];
      text += Cycle(kWordBytes, length + offset, length) + kBlanks[length % kBlanks.size()];
    }
  }
  return text;
}

class WordReaderTest : public ::testing::TestWithParam<Field<WordReader>> {};

// Tests words of every length after every number of blanks, after a long first read that leaves
// stale text past the later ones.
TEST_P(WordReaderTest, WordsAfterEveryGap) {
  const std::string words = WordsAfterGaps();
  // NOLINTNEXTLINE(performance-no-automatic-move): each plan takes a copy of the captured text.
  ExpectAfterStaleRead(kReadSizes, GetParam(), ModelWord, [&](const ReadPlan&) { return words; });
}

// Tests words of every length starting at every offset of reads of every size, after a long
// first read that leaves stale text past the later ones.
TEST_P(WordReaderTest, WordsAtEveryOffset) {
  ExpectAfterStaleRead(EveryReadSize(), GetParam(), ModelWord, WordsAtOffsets);
}

// Tests the last word of every length, after no blank and after many, with and without a blank
// after it before the input ends; and input of blanks alone.
TEST_P(WordReaderTest, LastWordBeforeTheEnd) {
  const struct {
    std::size_t gap;
    std::string_view tail;
  } kEnds[] = {{0, ""}, {0, " "}, {33, ""}, {1, "\r\n"}};
  std::vector<std::string> inputs;
  for (const auto& end : kEnds) {
    for (std::size_t length = 0; length <= kLongest; ++length) {
      inputs.push_back(Blanks(length, end.gap) + Cycle(kWordBytes, length, length) +
                       std::string(end.tail));
    }
  }
  ExpectEachInput(inputs, GetParam(), ModelWord);
}

INSTANTIATE_TEST_SUITE_P(Fields, WordReaderTest, ::testing::ValuesIn(kWordFields),
                         FieldName<WordReader>);

// ---- Lines ----

// The line breaks a line may end with; the last keeps a CR as the line's last character.
constexpr std::string_view kLineEnds[] = {"\n", "\r\n", "\r\r\n"};

// Lines of every length after every number of blanks, which belong to the line, with every line
// break in turn.
std::string LinesAfterGaps() {
  std::string text;
  for (std::size_t gap = 0; gap <= kWidestGap; ++gap) {
    for (std::size_t length = 0; length <= kLongest; ++length) {
      text += Blanks(gap, gap) + Cycle(kLineBytes, gap * kLongest + length, length);
      text += kLineEnds[(gap + length) % std::size(kLineEnds)];
    }
  }
  return text;
}

// Lines of every length with every line break, starting at every offset of a read, each after a
// filler line that puts it there: so every line break is cut by a read in every place, a CR LF
// between its CR and LF among them. The text follows the plan's first read.
std::string LinesAtOffsets(const ReadPlan& plan) {
  std::string text;
  for (std::size_t length = 0; length <= kLongest; ++length) {
    for (const std::string_view end : kLineEnds) {
      for (std::size_t offset = 0; offset < plan.then; ++offset) {
        // filler and its line feed: 1 to then bytes
        const std::size_t here = plan.OffsetInRead(plan.first + text.size());
        const std::size_t filler = (offset + plan.then - here - 1) % plan.then;
        text += Cycle(kLineBytes, offset, filler) + '\n';
        text += Cycle(kLineBytes, length + offset, length) + std::string(end);
      }
    }
  }
  return text;
}

class LineReaderTest : public ::testing::TestWithParam<Field<LineReader>> {};

// Tests lines of every length after every number of blanks, after a long first read that leaves
// stale text past the later ones.
TEST_P(LineReaderTest, LinesAfterEveryGap) {
  const std::string lines = LinesAfterGaps();
  // NOLINTNEXTLINE(performance-no-automatic-move): each plan takes a copy of the captured text.
  ExpectAfterStaleRead(kReadSizes, GetParam(), ModelLine, [&](const ReadPlan&) { return lines; });
}

// Tests lines of every length with every line break starting at every offset of reads of every
// size, after a long first read that leaves stale text past the later ones.
TEST_P(LineReaderTest, LinesAtEveryOffset) {
  ExpectAfterStaleRead(EveryReadSize(), GetParam(), ModelLine, LinesAtOffsets);
}

// Tests the last line of every length ended by the end of input, by a lone CR, which it keeps, or
// by a line break, after which no line is left; and empty input.
TEST_P(LineReaderTest, LastLineBeforeTheEnd) {
  std::vector<std::string> inputs;
  for (const std::string_view tail : {"", "\r", "\n", "\r\n"}) {
    for (std::size_t length = 0; length <= kLongest; ++length) {
      inputs.push_back(Cycle(kLineBytes, length, length) + std::string(tail));
    }
  }
  ExpectEachInput(inputs, GetParam(), ModelLine);
}

INSTANTIATE_TEST_SUITE_P(Fields, LineReaderTest, ::testing::ValuesIn(kLineFields),
                         FieldName<LineReader>);

// ---- The menu choices, by table ----

// What is left of the input, read to its end.
std::string Rest(console::Input& in) {
  std::string rest;
  for (std::string_view chunk = in.Peek(); !chunk.empty(); chunk = in.Peek()) {
    rest += chunk;
    in.Consume(chunk.size());
  }
  return rest;
}

struct IntegerCase {
  const char* name;
  std::string_view input;
  regsplit::WordReader::Number result;
  int value;  // when read
  std::string_view rest;
};

void PrintTo(const IntegerCase& c, std::ostream* os) {
  *os << c.name;
}

class WordReaderIntegerTest : public ::testing::TestWithParam<IntegerCase> {};

// Tests one number read, and what it leaves of the input, in reads of each size.
TEST_P(WordReaderIntegerTest, ReadsANumber) {
  const IntegerCase& c = GetParam();
  for (const std::size_t size : kReadSizes) {
    SCOPED_TRACE("reads of " + std::to_string(size));
    Keyboard keys(c.input, {size, size});
    regsplit::WordReader reader(keys.in);
    int value = ~c.value;  // anything but the value expected
    ASSERT_EQ(reader.Integer(value), c.result);
    if (c.result == regsplit::WordReader::Number::kRead) {
      EXPECT_EQ(value, c.value);
    }
    EXPECT_EQ(Rest(keys.in), c.rest);
  }
}

using Number = regsplit::WordReader::Number;
INSTANTIATE_TEST_SUITE_P(
    Inputs, WordReaderIntegerTest,
    ::testing::Values(
        IntegerCase{"Digit", "5\n", Number::kRead, 5, "\n"},
        IntegerCase{"AfterBlanksAndEmptyLines", " \t\r\n\n\v\f 42 7", Number::kRead, 42, " 7"},
        IntegerCase{"FarAfterBlanks", "                                        -12\n",
                    Number::kRead, -12, "\n"},
        IntegerCase{"Plus", "+3 ", Number::kRead, 3, " "},
        IntegerCase{"MinusZero", "-0", Number::kRead, 0, ""},
        // the digits end the number, the rest of the word stays
        IntegerCase{"LettersAfter", "12\xE0\xAD\n", Number::kRead, 12, "\xE0\xAD\n"},
        IntegerCase{"HexIsDecimal", "0x1F", Number::kRead, 0, "x1F"},
        IntegerCase{"LeadingZerosPastTheWindow",
                    "00000000000000000000000000000000000000000000000009 ", Number::kRead, 9, " "},
        IntegerCase{"Largest", "2147483647", Number::kRead, INT_MAX, ""},
        IntegerCase{"Smallest", "-2147483648\n", Number::kRead, INT_MIN, "\n"},
        IntegerCase{"OnePastLargest", "2147483648\n", Number::kNoChoice, 0, "\n"},
        IntegerCase{"OnePastSmallest", "-2147483649 1", Number::kNoChoice, 0, " 1"},
        IntegerCase{"FarTooLarge", "99999999999999999999999999999999999999x", Number::kNoChoice, 0,
                    "x"},
        // no digit: the whole word goes, up to the blank
        IntegerCase{"Word", "\xAD\xA5\xE2 2\n", Number::kNoChoice, 0, " 2\n"},
        IntegerCase{"SignAlone", "- 3", Number::kNoChoice, 0, " 3"},
        IntegerCase{"SignAtTheEnd", "+", Number::kNoChoice, 0, ""},
        IntegerCase{"TwoSigns", "--1\n", Number::kNoChoice, 0, "\n"},
        IntegerCase{"LongWordAcrossTheWindow",
                    "\xA0\xA1\xA2\xA3\xA4\xA5\xA6\xA7\xA8\xA9\xAA\xAB\xAC\xAD\xAE\xAF\xE0\xE1\xE2"
                    "\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xA0\xA1\xA2\xA3\r\n",
                    Number::kNoChoice, 0, "\r\n"},
        IntegerCase{"Empty", "", Number::kEnd, 0, ""},
        IntegerCase{"BlanksAlone", " \r\n\t\n", Number::kEnd, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct ChoiceCase {
  const char* name;
  std::string_view input;
  std::optional<char> choice;
  std::string_view rest;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
  *os << c.name;
}

class LineReaderChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

// Tests one choice, and what it leaves of the input, in reads of each size.
TEST_P(LineReaderChoiceTest, TakesACharacterAndItsLine) {
  const ChoiceCase& c = GetParam();
  for (const std::size_t size : kReadSizes) {
    SCOPED_TRACE("reads of " + std::to_string(size));
    Keyboard keys(c.input, {size, size});
    regline::LineReader reader(keys.in);
    EXPECT_EQ(reader.Choice(), c.choice);
    EXPECT_EQ(Rest(keys.in), c.rest);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, LineReaderChoiceTest,
    ::testing::Values(ChoiceCase{"Digit", "3\n4\n", '3', "4\n"},
                      ChoiceCase{"RestOfTheLineDiscarded", "2 \xAD\xA5\xE2\r\n5\n", '2', "5\n"},
                      ChoiceCase{"Cyrillic", "\xE0\n", '\xE0', ""},
                      ChoiceCase{"Blank", " 1\n2", ' ', "2"},
                      // an empty line's break is the choice, and the next line goes with it
                      ChoiceCase{"EmptyLine", "\nskipped\n1\n", '\n', "1\n"},
                      ChoiceCase{"EmptyLineCrLf", "\r\nskipped\r\n1\r\n", '\n', "1\r\n"},
                      ChoiceCase{"EmptyLastLine", "\n", '\n', ""},
                      // a CR before anything but a line feed is a character
                      ChoiceCase{"LoneCr", "\r1\n2\n", '\r', "2\n"},
                      ChoiceCase{"CrBeforeCrLf", "\r\r\n2\n", '\r', "2\n"},
                      ChoiceCase{"CrAtTheEnd", "\r", '\r', ""},
                      ChoiceCase{"LastLineWithoutBreak", "45", '4', ""},
                      ChoiceCase{"LongLine",
                                 "1234567890123456789012345678901234567890123456789012345678901"
                                 "234567890\n9",
                                 '1', "9"},
                      ChoiceCase{"Empty", "", std::nullopt, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
