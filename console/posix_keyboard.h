// The POSIX terminal as the line editor needs it: its keys read as they are typed, the screen's
// width, and whether the editor serves the terminal at all.
#pragma once

#include <cstddef>

#include "console/character_measure.h"
#include "console/line_editor.h"

namespace console {

// Whether the programs edit the lines typed themselves: standard input and standard output are
// one terminal, and TERM names one that can move its cursor. Cannot fail.
bool EditsLines();

// How the characters of the terminal's codeset are told apart: by the locale loaded where it is
// the terminal's (a codeset of several bytes a character, utf8, needs one that has them), else by
// the codeset's own rule. Cannot fail.
CharacterMeasure::Rule MeasureRule(bool utf8);

// The keys of a held terminal (see LineEditing), its modes taken and given back by that
// machinery. A read that fails with EIO ends the program as SIGHUP does, as the byte stream's
// read does.
class TerminalKeyboard final : public Keyboard {
 public:
  explicit TerminalKeyboard(int fd) : fd_(fd) {}
  ControlKeys Take() override;
  void GiveBack() override;
  std::size_t Read(char* buf, std::size_t size, bool& ended) override;
  int Columns() override;
  bool Continued() override;

 private:
  int fd_;
};

}  // namespace console
