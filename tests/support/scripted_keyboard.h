// A keyboard that types a script: each entry one read of keys, or a signal that breaks the wait
// off (a continue after a stop, a new width of the screen); the end of the script ends the input.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "console/line_editor.h"

namespace testing_support {

struct KeyRead {
  std::string keys;  // empty: a signal
  bool continued = false;
  int columns = 0;  // the new width, or 0 for the same
};

class ScriptedKeyboard final : public console::Keyboard {
 public:
  ScriptedKeyboard(std::vector<KeyRead> script, int columns)
      : script_(std::move(script)), columns_(columns) {}

  console::ControlKeys Take() override {
    ++takes;
    return keys;
  }
  void GiveBack() override { ++give_backs; }
  std::size_t Read(char* buf, std::size_t size, bool& ended) override {
    ended = next_ == script_.size();
    if (ended) return 0;
    KeyRead& read = script_[next_];
    if (read.keys.empty()) {
      ++next_;
      continued_ = read.continued;
      if (read.columns != 0) columns_ = read.columns;
      return 0;
    }
    const std::size_t n = read.keys.copy(buf, size);
    read.keys.erase(0, n);
    if (read.keys.empty()) ++next_;
    return n;
  }
  int Columns() override { return columns_; }
  bool Continued() override { return std::exchange(continued_, false); }
  // A continue that came before the first read: a stop while the question was being written.
  void ContinueBeforeTheRead() { continued_ = true; }

  console::ControlKeys keys;
  int takes = 0;
  int give_backs = 0;

 private:
  std::vector<KeyRead> script_;
  std::size_t next_ = 0;
  int columns_;
  bool continued_ = false;
};

}  // namespace testing_support
