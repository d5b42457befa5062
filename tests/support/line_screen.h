// The rows of a terminal's screen that a line being edited takes, as the line editor's writes
// leave them: its few cursor moves (a backspace among them) and erases, a row wrapped lazily at its
// last column as xterm and tmux do, and the line feed taken to the next row's start as the
// terminal's output modes have it. Row 0 is the row the line starts on; a write that reaches above
// it is outside the line.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/character_measure.h"

namespace testing_support {

class LineScreen {
 public:
  // row: the cursor's row in the line, when it stands below the line's first row at the start.
  explicit LineScreen(int columns, int row = 0) : columns_(columns), row_(row) {}

  int row() const { return row_; }
  // The cursor's column; a cursor at the end of a full row stands on its last column.
  int column() const { return column_ < columns_ ? column_ : columns_ - 1; }
  // Whether the last character written filled its row, the cursor waiting on it for the next.
  bool row_filled() const { return column_ >= columns_; }
  // Whether anything was written or moved to above the line's first row.
  bool left_the_line() const { return left_; }

  // The text of the rows from the first on, one string each, without the blanks that end them.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (const std::vector<std::string>& cells : cells_) {
      std::string text;
      for (const std::string& cell : cells) {
        if (cell != kCovered) text += cell.empty() ? " " : cell;
      }
      while (!text.empty() && text.back() == ' ') text.pop_back();
      rows.push_back(text);
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
  }

  // Takes what was written to the terminal, UTF-8 text among the moves.
  void Write(std::string_view bytes) {
    const console::CharacterMeasure utf8(console::CharacterMeasure::Rule::kUtf8);
    while (!bytes.empty()) {
      if (bytes.starts_with("\x1b[")) {
        std::size_t end = 2;
        while (end < bytes.size() && bytes[end] >= '0' && bytes[end] <= '9') ++end;
        const int count = end > 2 ? std::stoi(std::string(bytes.substr(2, end - 2))) : 1;
        Control(end < bytes.size() ? bytes[end] : '?', count);
        bytes.remove_prefix(end + 1);
      } else if (bytes[0] == '\b') {
        column_ = std::max(column() - 1, 0);
        bytes.remove_prefix(1);
      } else if (bytes[0] == '\r') {
        column_ = 0;
        bytes.remove_prefix(1);
      } else if (bytes[0] == '\n') {
        column_ = 0;
        ++row_;
        bytes.remove_prefix(1);
      } else {
        const console::Character c = utf8.First(bytes);
        Put(bytes.substr(0, c.length), c.width < 0 ? 1 : c.width);
        bytes.remove_prefix(c.length);
      }
    }
  }

 private:
  static constexpr std::string_view kCovered = "\x01";

  void Control(char letter, int count) {
    switch (letter) {
      case 'A':
        row_ -= count;
        if (row_ < 0) left_ = true, row_ = 0;
        column_ = column();
        break;
      case 'C': column_ = std::min(column() + count, columns_ - 1); break;
      case 'J':
        Cells(row_).resize(static_cast<std::size_t>(column()));
        cells_.resize(static_cast<std::size_t>(row_) + 1);
        break;
      default: left_ = true;  // no other sequence belongs in a line
    }
  }

  void Put(std::string_view character, int width) {
    if (width == 0) {
      // It marks the character before it, however wide that is.
      std::vector<std::string>& cells = Cells(row_);
      auto at = static_cast<std::size_t>(std::min<int>(column_, static_cast<int>(cells.size())));
      while (at > 0 && cells[at - 1] == kCovered) --at;
      if (at > 0) cells[at - 1] += character;
      return;
    }
    if (column_ + width > columns_) ++row_, column_ = 0;
    std::vector<std::string>& cells = Cells(row_);
    const auto column = static_cast<std::size_t>(column_);
    const auto end = column + static_cast<std::size_t>(width);
    if (cells.size() < end) cells.resize(end);
    cells[column] = character;
    // The cells a wide character covers show nothing of their own.
    for (std::size_t i = column + 1; i < end; ++i) cells[i] = kCovered;
    column_ += width;
  }

  std::vector<std::string>& Cells(int row) {
    if (cells_.size() <= static_cast<std::size_t>(row))
      cells_.resize(static_cast<std::size_t>(row) + 1);
    return cells_[static_cast<std::size_t>(row)];
  }

  int columns_;
  int row_ = 0;
  int column_ = 0;  // columns_ when the last character filled the row
  bool left_ = false;
  std::vector<std::vector<std::string>> cells_;
};

}  // namespace testing_support
