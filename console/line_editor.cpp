// The programs' own editing of a typed line.
#include "console/line_editor.h"

#include <algorithm>
#include <new>

namespace console {
namespace {

constexpr unsigned char kEnter = '\r';
constexpr unsigned char kLineFeed = '\n';
// The shells' keys beside the terminal's own.
constexpr unsigned char kCtrlA = 0x01;  // to the start
constexpr unsigned char kCtrlE = 0x05;  // to the end
constexpr unsigned char kCtrlK = 0x0B;  // erase to the end
constexpr unsigned char kCtrlL = 0x0C;  // show the line anew
constexpr unsigned char kDelete = 0x7F;

bool IsBlank(std::string_view character) {
  return character == " " || character == "\t";
}

// ESC [ count letter: moves the cursor count rows or columns.
void AppendMove(std::string& out, int count, char letter) {
  out += "\x1b[";
  out += std::to_string(count);
  out += letter;
}

}  // namespace

LineEditor::LineEditor(Keyboard& keyboard, ByteSink& screen, const LineStart& line,
                       const CharacterMeasure& measure, const codec::Codec& output)
    : keyboard_(keyboard), screen_(screen), line_start_(line), measure_(measure) {
  // DEL last, after the 32 control codes.
  for (std::size_t i = 0; i < kPictured; ++i) {
    const char control = static_cast<char>(i == kPictured - 1 ? kDelete : i);
    picture_sizes_[i] =
        output.Encode(std::string_view(&control, 1), pictures_[i], sizeof pictures_[i]).written;
  }
  // Whatever a line needs is taken now, so that editing it needs no more memory.
  prompt_.reserve(1024);
  prompt_shown_.reserve(1024);
  line_.reserve(kLongestLine);
  shown_.reserve(kLongestLine);
  new_line_.reserve(kLongestLine);
  ready_.reserve(kLongestLine + 1);
  refresh_.reserve(4 * kLongestLine);
  pictured_.reserve(4 * kLongestLine);
  displayed_.reserve(4 * kLongestLine);
}

std::size_t LineEditor::Read(char* buf, std::size_t size) {
  if (ready_at_ == ready_.size()) {
    ready_.clear();
    ready_at_ = 0;
    Edit();
  }
  const std::size_t n = std::min(size, ready_.size() - ready_at_);
  std::copy_n(ready_.data() + ready_at_, n, buf);
  ready_at_ += n;
  return n;
}

void LineEditor::Edit() {
  if (keys_ended_) return;
  keys_ = keyboard_.Take();
  prompt_.assign(line_start_.unended());
  MeasureInto(prompt_, prompt_shown_);
  line_.clear();
  cursor_ = 0;
  Measure();
  history_at_ = history_.size();
  new_line_.clear();
  columns_ = keyboard_.Columns();
  cursor_row_ = PlaceAfter(0).row;
  // The question is on the screen, the cursor after it.
  displayed_.clear();
  displayed_count_ = 0;
  displayed_last_ = 0;
  displayed_end_ = PlaceAfter(0);
  display_current_ = displayed_end_.column < columns_;
  // Shown anew when a stop came while the question was being written: the shell's lines have
  // left the cursor at the start of a line of their own.
  if (keyboard_.Continued()) {
    ShowScreenAgain();
    cursor_row_ = 0;
    Refresh();
  }
  bool redraw = false;  // a signal has left the screen's line to be written anew
  for (;;) {
    bool changed = false;
    while (keys_begin_ < keys_end_) {
      const auto byte = static_cast<unsigned char>(keys_buf_[keys_begin_++]);
      const std::optional<Key> key = decoder_.Feed(byte);
      if (!key) continue;
      switch (Apply(*key)) {
        case Outcome::kEdited: changed = true; break;
        case Outcome::kLineDone:
          cursor_ = line_.size();
          Show(true);
          screen_.Write("\n");
          Finish(true);
          return;
        case Outcome::kInputEnded: keyboard_.GiveBack(); return;
      }
    }
    if (changed || redraw) Show();
    redraw = false;
    if (keys_ended_) {
      Finish(false);
      return;
    }
    bool ended = false;
    keys_begin_ = 0;
    keys_end_ = keyboard_.Read(keys_buf_, sizeof keys_buf_, ended);
    if (keys_end_ == 0 && ended) {
      keys_ended_ = true;
      if (keyboard_.failure() != nullptr) Fail(keyboard_.failure());
      continue;
    }
    // Asked after every read, keys or a signal, since a signal that comes just before the wait
    // for keys breaks nothing off.
    if (keyboard_.Continued()) {
      // The shell's lines stand where the line was: it is shown anew after them.
      keys_ = keyboard_.Take();
      ShowScreenAgain();
      cursor_row_ = 0;
      redraw = true;
    }
    if (const int columns = keyboard_.Columns(); columns != columns_) {
      // The terminal has wrapped the line's rows anew at the new width.
      columns_ = columns;
      cursor_row_ = CursorPlace().row;
      redraw = true;
    }
    if (redraw) display_current_ = false;
  }
}

LineEditor::Outcome LineEditor::Apply(const Key& key) {
  const std::size_t at = IndexOf(cursor_);
  switch (key.edit) {
    case EditKey::kByte: return ApplyByte(key.byte);
    case EditKey::kLeft:
      if (at > 0) cursor_ = shown_[at - 1].offset;
      break;
    case EditKey::kRight: cursor_ = OffsetOf(at + (at < shown_.size() ? 1 : 0)); break;
    case EditKey::kHome: cursor_ = 0; break;
    case EditKey::kEnd: cursor_ = line_.size(); break;
    case EditKey::kDelete: EraseRange(cursor_, OffsetOf(at + (at < shown_.size() ? 1 : 0))); break;
    case EditKey::kUp:
      if (history_at_ > 0) {
        if (history_at_ == history_.size()) new_line_.assign(line_);
        --history_at_;
        Replace(history_[history_at_]);
      }
      break;
    case EditKey::kDown:
      if (history_at_ < history_.size()) {
        ++history_at_;
        Replace(history_at_ < history_.size() ? history_[history_at_] : new_line_);
      }
      break;
    case EditKey::kRecallLast:
      if (!history_.empty()) {
        history_at_ = history_.size();
        Replace(history_.back());
      }
      break;
  }
  return Outcome::kEdited;
}

LineEditor::Outcome LineEditor::ApplyByte(unsigned char byte) {
  const std::size_t at = IndexOf(cursor_);
  if (byte == keys_.erase) {
    if (at > 0) EraseRange(shown_[at - 1].offset, cursor_);
  } else if (byte == keys_.kill) {
    EraseRange(0, cursor_);
  } else if (byte == keys_.word_erase) {
    // The blanks before the cursor and the word before them, as the shells erase.
    std::size_t from = at;
    while (from > 0 && IsBlank(Bytes(shown_[from - 1]))) --from;
    while (from > 0 && !IsBlank(Bytes(shown_[from - 1]))) --from;
    EraseRange(OffsetOf(from), cursor_);
  } else if (byte == keys_.end_of_file) {
    if (line_.empty()) return Outcome::kInputEnded;
    EraseRange(cursor_, OffsetOf(at + (at < shown_.size() ? 1 : 0)));
  } else if (byte == kEnter || byte == kLineFeed) {
    return Outcome::kLineDone;
  } else if (byte == kCtrlA) {
    cursor_ = 0;
  } else if (byte == kCtrlE) {
    cursor_ = line_.size();
  } else if (byte == kCtrlK) {
    EraseRange(cursor_, line_.size());
  } else if (byte == kCtrlL) {
    display_current_ = false;
  } else {
    Insert(static_cast<char>(byte));
  }
  return Outcome::kEdited;
}

void LineEditor::Insert(char byte) {
  if (line_.size() >= kLongestLine) return;
  line_.insert(cursor_, 1, byte);
  PlaceCursor(cursor_ + 1);
}

void LineEditor::EraseRange(std::size_t from, std::size_t to) {
  line_.erase(from, to - from);
  PlaceCursor(from);
}

void LineEditor::PlaceCursor(std::size_t offset) {
  Measure();
  // Bytes that make a character with the ones beside them, as a cut character's do, leave the
  // cursor after the whole.
  cursor_ = OffsetOf(IndexOf(offset));
}

void LineEditor::Replace(std::string_view text) {
  line_.assign(text.substr(0, kLongestLine));
  cursor_ = line_.size();
  Measure();
}

void LineEditor::MeasureInto(std::string_view text, std::vector<Shown>& shown) const {
  shown.clear();
  for (std::size_t offset = 0; offset < text.size();) {
    const Character c = measure_.First(text.substr(offset));
    if (c.width == 0 && !shown.empty() && shown.back().width >= 0) {
      shown.back().length += c.length;
    } else if (shown.size() < shown.capacity()) {
      shown.push_back({offset, c.length, c.width});
    }
    offset += c.length;
  }
}

void LineEditor::Measure() {
  MeasureInto(line_, shown_);
}

std::size_t LineEditor::IndexOf(std::size_t offset) const {
  return static_cast<std::size_t>(
      std::partition_point(shown_.begin(), shown_.end(),
                           [offset](const Shown& c) { return c.offset < offset; }) -
      shown_.begin());
}

std::size_t LineEditor::OffsetOf(std::size_t index) const {
  return index < shown_.size() ? shown_[index].offset : line_.size();
}

std::string_view LineEditor::Bytes(const Shown& c) const {
  return std::string_view(line_).substr(c.offset, c.length);
}

LineEditor::Place LineEditor::PlaceAfter(std::size_t count) const {
  Place place;
  const auto advance = [&place, this](const Shown& c) {
    // A character too wide for what is left of the row starts the next one, as terminals do.
    const int width = std::min(c.width < 0 ? 1 : c.width, columns_);
    if (width > 0 && place.column + width > columns_) {
      ++place.row;
      place.column = 0;
    }
    place.column += width;
  };
  std::for_each(prompt_shown_.begin(), prompt_shown_.end(), advance);
  std::for_each(shown_.begin(), shown_.begin() + static_cast<std::ptrdiff_t>(count), advance);
  return place;
}

LineEditor::Place LineEditor::CursorPlace() const {
  const Place at = PlaceAfter(IndexOf(cursor_));
  return at.column < columns_ ? at : Place{at.row + 1, 0};
}

std::string_view LineEditor::Picture(const Shown& c) const {
  if (c.width >= 0) return Bytes(c);
  const auto byte = static_cast<unsigned char>(line_[c.offset]);
  if (c.length == 1 && (byte < kPictured - 1 || byte == kDelete)) {
    const std::size_t i = byte == kDelete ? kPictured - 1 : byte;
    return {pictures_[i], picture_sizes_[i]};
  }
  return "?";
}

void LineEditor::Show(bool done) {
  std::string& now = pictured_;
  now.clear();
  for (const Shown& c : shown_) now += Picture(c);
  const Place end = PlaceAfter(shown_.size());
  // Typing and erasing at the end of a row write what the kernel's echo wrote: the new
  // characters, or for one character erased a step back, a blank and a step back again.
  const bool at_end = display_current_ && cursor_ == line_.size() && end.row == displayed_end_.row;
  if (at_end && now.starts_with(displayed_) && end.column < columns_) {
    screen_.Write(std::string_view(now).substr(displayed_.size()));
  } else if (at_end && displayed_.starts_with(now) && shown_.size() + 1 == displayed_count_ &&
             // the character erased whole, not a mark that joined the one before it
             displayed_.size() - displayed_last_ == now.size() &&
             displayed_end_.column - end.column == 1) {
    screen_.Write("\b \b");
  } else {
    Refresh(done);
    return;
  }
  displayed_.swap(now);
  displayed_count_ = shown_.size();
  displayed_last_ = shown_.empty() ? 0 : Picture(shown_.back()).size();
  displayed_end_ = end;
}

void LineEditor::Refresh(bool done) {
  std::string& out = refresh_;
  out.clear();
  if (cursor_row_ > 0) AppendMove(out, cursor_row_, 'A');
  out += "\r\x1b[J";
  out += prompt_;
  const std::size_t text_at = out.size();
  for (const Shown& c : shown_) out += Picture(c);
  Place end = PlaceAfter(shown_.size());
  display_current_ = cursor_ == line_.size() && end.column < columns_;
  if (display_current_) {
    displayed_.assign(out, text_at);
    displayed_count_ = shown_.size();
    displayed_last_ = shown_.empty() ? 0 : Picture(shown_.back()).size();
    displayed_end_ = end;
  }
  if (done) {
    // The line break that follows takes the cursor to the next line from wherever the text ends.
    cursor_row_ = end.row;
    screen_.Write(out);
    return;
  }
  const Place at = CursorPlace();
  // A terminal keeps the cursor on the last column of a full row until the next character, and
  // the moves count from there: the cursor is taken to the next row's start.
  if (end.column >= columns_) {
    out += "\r\n";
    end = {end.row + 1, 0};
  }
  if (end.row > at.row) AppendMove(out, end.row - at.row, 'A');
  out += '\r';
  if (at.column > 0) AppendMove(out, at.column, 'C');
  cursor_row_ = at.row;
  screen_.Write(out);
}

void LineEditor::ShowScreenAgain() {
  // At the start of a line, such as the menu's wait, the screen above it; the line itself, its
  // question and text, comes with the refresh.
  const std::string_view again = line_start_.shown_again();
  const std::string_view above = again.substr(0, again.size() - line_start_.unended().size());
  if (above.empty()) return;
  screen_.Write("\r\x1b[J");
  screen_.Write(above);
}

void LineEditor::Finish(bool with_break) {
  ready_.assign(line_);
  if (with_break) ready_ += '\n';
  ready_at_ = 0;
  if (!with_break || line_.empty() || (!history_.empty() && history_.back() == line_)) return;
  try {
    history_.push_back(line_);
  } catch (const std::bad_alloc&) {
    // A line that finds no room is not recalled; the dialogue goes on without it.
  }
}

}  // namespace console
