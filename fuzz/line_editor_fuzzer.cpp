// Fuzzes the line editor with key sequences made of the fuzzer's bytes: each byte picks a key
// (a character of one to four bytes or cut short, a control code, an editing key, an escape
// sequence no key has), a point where the keyboard's read ends, or a signal (a continue after a
// stop, a new width of the screen). The lines the editor hands on are checked against a plain
// model of the keys, and at each read the screen against the model's line: its text, the cursor's
// place, and no write above the line's first row.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "codec/utf8_codec.h"
#include "console/character_measure.h"
#include "console/line_editor.h"
#include "fuzz/finding.h"
#include "line_screen.h"

namespace {

using console::Character;
using console::CharacterMeasure;

enum class Op {
  kText,
  kLeft,
  kRight,
  kHome,
  kEnd,
  kDelete,
  kErase,
  kEraseUnder,  // Ctrl-D
  kKill,
  kWordErase,
  kKillToEnd,
  kRedraw,
  kUp,
  kDown,
  kRecallLast,
  kEnter,
  kDropped,
  kReadEnds,
  kContinued,
  kResized,
};

struct KeyChoice {
  std::string_view bytes;
  Op op;
};

// Keys by the fuzzer's byte. Control codes and unknown sequences as typed on the terminals of
// today; characters of every length, cut short, invalid, wide and combining.
constexpr KeyChoice kKeys[] = {
    {"a", Op::kText},
    {" ", Op::kText},
    {"\xd0\x90", Op::kText},
    {"\xd1\x8f", Op::kText},
    {"\xe4\xb8\xad", Op::kText},
    {"\xcc\x81", Op::kText},
    {"\xf0\x9f\x98\x80", Op::kText},
    {"\xd0", Op::kText},
    {"\xe2\x82", Op::kText},
    {"\xff", Op::kText},
    {"\x02", Op::kText},
    {"\t", Op::kText},
    {"\x1b[D", Op::kLeft},
    {"\x1bOD", Op::kLeft},
    {"\x1b[C", Op::kRight},
    {"\x1b[H", Op::kHome},
    {"\x01", Op::kHome},
    {"\x1b[4~", Op::kEnd},
    {"\x05", Op::kEnd},
    {"\x1b[3~", Op::kDelete},
    {"\x7f", Op::kErase},
    {"\x04", Op::kEraseUnder},
    {"\x15", Op::kKill},
    {"\x17", Op::kWordErase},
    {"\x0b", Op::kKillToEnd},
    {"\x0c", Op::kRedraw},
    {"\x1b[A", Op::kUp},
    {"\x1bOB", Op::kDown},
    {"\x1bOR", Op::kRecallLast},
    {"\r", Op::kEnter},
    {"\n", Op::kEnter},
    {"\x1b[1;5C", Op::kDropped},
    {"\x1b[15~", Op::kDropped},
    {"\x1bx", Op::kDropped},
    {"\x1b[[A", Op::kDropped},
    {"", Op::kReadEnds},
    {"", Op::kContinued},
    {"", Op::kResized},
};
constexpr std::string_view kPrompt = "Введите фамилию: ";
constexpr std::size_t kLongestLine = 4095;

// A character as the screen shows it, its zero-width followers with it.
struct Unit {
  std::size_t offset;
  std::size_t length;
  int width;
};

std::vector<Unit> Units(std::string_view text) {
  const CharacterMeasure utf8(CharacterMeasure::Rule::kUtf8);
  std::vector<Unit> units;
  for (std::size_t at = 0; at < text.size();) {
    const Character c = utf8.First(text.substr(at));
    if (c.width == 0 && !units.empty() && units.back().width >= 0) {
      units.back().length += c.length;
    } else {
      units.push_back({at, c.length, c.width});
    }
    at += c.length;
  }
  return units;
}

// The plain model: the line, its cursor, what has been typed.
struct Model {
  std::string line;
  std::size_t cursor = 0;
  std::vector<std::string> history;
  std::size_t at = 0;
  std::string new_line;

  // The units' starts, and the text's end.
  std::vector<std::size_t> Bounds() const {
    std::vector<std::size_t> bounds;
    for (const Unit& u : Units(line)) bounds.push_back(u.offset);
    bounds.push_back(line.size());
    return bounds;
  }
  std::size_t Before() const {
    const std::vector<std::size_t> b = Bounds();
    const auto it = std::find(b.begin(), b.end(), cursor);
    return it == b.begin() ? cursor : *(it - 1);
  }
  std::size_t After() const {
    const std::vector<std::size_t> b = Bounds();
    const auto it = std::find(b.begin(), b.end(), cursor);
    return it + 1 == b.end() ? cursor : *(it + 1);
  }
  void Set(const std::string& text) {
    line = text.substr(0, kLongestLine);
    cursor = line.size();
  }
  // After a change, a cursor inside a character goes to its end.
  void PlaceCursor(std::size_t offset) {
    const std::vector<std::size_t> b = Bounds();
    cursor = *std::lower_bound(b.begin(), b.end(), offset);
  }
  void Erase(std::size_t from, std::size_t to) {
    line.erase(from, to - from);
    PlaceCursor(from);
  }
  static bool Blank(std::string_view s) { return s == " " || s == "\t"; }

  // Applies a key; returns whether the line is done, with the line in done.
  bool Apply(const KeyChoice& key, std::string& done, bool& ended) {
    ended = false;
    switch (key.op) {
      case Op::kText:
        for (const char byte : key.bytes) {
          if (line.size() >= kLongestLine) break;
          line.insert(cursor, 1, byte);
          PlaceCursor(cursor + 1);
        }
        break;
      case Op::kLeft: cursor = Before(); break;
      case Op::kRight: cursor = After(); break;
      case Op::kHome: cursor = 0; break;
      case Op::kEnd: cursor = line.size(); break;
      case Op::kDelete: Erase(cursor, After()); break;
      case Op::kErase: Erase(Before(), cursor); break;
      case Op::kEraseUnder:
        if (line.empty()) {
          // The next read edits a new line.
          ended = true;
          at = history.size();
          return false;
        }
        Erase(cursor, After());
        break;
      case Op::kKill: Erase(0, cursor); break;
      case Op::kWordErase: {
        const std::vector<std::size_t> b = Bounds();
        std::size_t i = static_cast<std::size_t>(std::find(b.begin(), b.end(), cursor) - b.begin());
        const auto unit = [&](std::size_t k) {
          return std::string_view(line).substr(b[k - 1], b[k] - b[k - 1]);
        };
        while (i > 0 && Blank(unit(i))) --i;
        while (i > 0 && !Blank(unit(i))) --i;
        Erase(b[i], cursor);
        break;
      }
      case Op::kKillToEnd: Erase(cursor, line.size()); break;
      case Op::kUp:
        if (at > 0) {
          if (at == history.size()) new_line = line;
          Set(history[--at]);
        }
        break;
      case Op::kDown:
        if (at < history.size()) {
          ++at;
          Set(at < history.size() ? history[at] : new_line);
        }
        break;
      case Op::kRecallLast:
        if (!history.empty()) {
          at = history.size();
          Set(history.back());
        }
        break;
      case Op::kEnter:
        done = line + "\n";
        if (!line.empty() && (history.empty() || history.back() != line)) history.push_back(line);
        line.clear();
        cursor = 0;
        at = history.size();
        new_line.clear();
        return true;
      default: break;
    }
    return false;
  }
};

// What the screen shows for the model's line, and where its cursor stands.
struct ShownLine {
  std::string text;  // without blanks, which the screen's rows lose at their ends
  int row = 0;
  int column = 0;
};

ShownLine Show(const Model& m, int columns) {
  const codec::Utf8Codec codec;
  ShownLine shown;
  int row = 0;
  int column = 0;
  const auto place = [&](std::string_view text) {
    for (const Unit& u : Units(text)) {
      const int width = std::min(u.width < 0 ? 1 : u.width, columns);
      if (width > 0 && column + width > columns) ++row, column = 0;
      column += width;
      const std::string_view bytes = text.substr(u.offset, u.length);
      // A control code as the listing shows it; any other byte the screen cannot show, as '?'.
      const auto first = static_cast<unsigned char>(bytes[0]);
      if (u.width >= 0) {
        shown.text += bytes;
      } else if (bytes.size() == 1 && (first < 0x20 || first == 0x7F)) {
        shown.text += codec::Encode(codec, bytes);
      } else {
        shown.text += '?';
      }
    }
  };
  place(kPrompt);
  const std::string_view line(m.line);
  place(line.substr(0, m.cursor));
  shown.row = row;
  shown.column = column;
  if (shown.column >= columns) ++shown.row, shown.column = 0;
  place(line.substr(m.cursor));
  std::erase(shown.text, ' ');
  return shown;
}

// The keys of the fuzzer's bytes, read by read; and the model and the screen, checked at each
// read against what the editor did with the keys before it.
class FuzzKeyboard final : public console::Keyboard {
 public:
  FuzzKeyboard(const std::uint8_t* data, std::size_t size, int columns, Model& model)
      : data_(data), size_(size), columns_(columns), model_(model), screen_(columns) {}

  testing_support::LineScreen& screen() { return screen_; }
  // The program writes its question: a line of the screen of its own.
  void NewLine() {
    screen_ = testing_support::LineScreen(columns_);
    screen_.Write(kPrompt);
  }
  // The lines the model expects the editor to hand on, the end of the input among them as "".
  std::vector<std::string>& expected() { return expected_; }

  console::ControlKeys Take() override { return {}; }
  void GiveBack() override {}
  std::size_t Read(char* buf, std::size_t size, bool& ended) override {
    Check();
    std::size_t n = 0;
    ended = false;
    while (next_ < size_) {
      const KeyChoice& key = kKeys[data_[next_++] % std::size(kKeys)];
      if (key.op == Op::kContinued || key.op == Op::kResized) {
        if (n != 0) {
          --next_;  // after the keys read so far
          break;
        }
        continued_ = key.op == Op::kContinued;
        const int columns = columns_;
        if (!continued_ && next_ < size_) columns_ = 2 + data_[next_++] % 59;
        // The shell's lines leave the cursor on a new row; a terminal that wraps its rows anew at a
        // new width leaves it on the row of its place in the line.
        if (continued_) screen_ = testing_support::LineScreen(columns_);
        if (columns_ != columns) {
          screen_ = testing_support::LineScreen(columns_, Show(model_, columns_).row);
        }
        return 0;
      }
      if (key.op == Op::kReadEnds && n != 0) break;
      if (n + key.bytes.size() > size) {
        --next_;
        break;
      }
      std::copy(key.bytes.begin(), key.bytes.end(), buf + n);
      n += key.bytes.size();
      Apply(key);
    }
    ended = n == 0;
    exhausted_ = ended;
    return n;
  }
  int Columns() override { return columns_; }
  bool Continued() override { return std::exchange(continued_, false); }
  // Whether every key has been read and the end of the input said.
  bool exhausted() const { return exhausted_; }

 private:
  void Apply(const KeyChoice& key) {
    std::string done;
    bool input_ended = false;
    if (model_.Apply(key, done, input_ended)) expected_.push_back(done);
    if (input_ended) expected_.emplace_back();
  }
  // The screen after the editor has taken every key read so far.
  void Check() {
    if (screen_.left_the_line()) fuzzing::Finding("a write above the line's first row");
    const ShownLine shown = Show(model_, columns_);
    std::string rows;
    for (const std::string& row : screen_.Rows()) rows += row;
    std::erase(rows, ' ');
    if (rows != shown.text) fuzzing::Finding("the screen shows another line than the model's");
    // A cursor waiting at the end of a full row stands for the start of the next.
    const int row = screen_.row() + (screen_.row_filled() ? 1 : 0);
    const int column = screen_.row_filled() ? 0 : screen_.column();
    if (row != shown.row || column != shown.column) {
      fuzzing::Finding("the cursor is not at its place in the line");
    }
  }

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t next_ = 0;
  int columns_;
  bool continued_ = false;
  bool exhausted_ = false;
  Model& model_;
  testing_support::LineScreen screen_;
  std::vector<std::string> expected_;
};

// The screen the editor writes to, as the terminal shows it.
class FuzzScreen final : public console::ByteSink {
 public:
  explicit FuzzScreen(FuzzKeyboard& keyboard) : keyboard_(keyboard) {}
  bool Write(std::string_view bytes) override {
    keyboard_.screen().Write(bytes);
    return true;
  }

 private:
  FuzzKeyboard& keyboard_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Model model;
  FuzzKeyboard keyboard(data + 1, size - 1, 2 + data[0] % 59, model);
  FuzzScreen screen(keyboard);
  console::LineStart line;
  line.Shown(kPrompt);
  const CharacterMeasure measure(CharacterMeasure::Rule::kUtf8);
  const codec::Utf8Codec codec;
  console::LineEditor editor(keyboard, screen, line, measure, codec);
  // A buffer that takes the longest line whole, so that each read hands on one line.
  static char buf[8192];
  std::vector<std::string> handed;
  do {
    keyboard.NewLine();
    handed.emplace_back(buf, editor.Read(buf, sizeof buf));
  } while (!keyboard.exhausted());
  handed.emplace_back(buf, editor.Read(buf, sizeof buf));
  // The input ends in the line being edited, which is handed on without a break, and then reads
  // give nothing.
  std::vector<std::string>& expected = keyboard.expected();
  expected.push_back(model.line);
  expected.emplace_back();
  if (handed != expected) fuzzing::Finding("the lines handed on are not the model's");
  return 0;
}
