// One run of the line-date dialogue: the state its screens share.
#pragma once

#include "core/text.h"
#include "dialogue/screen_dialogue.h"
#include "regline/dialogue.h"
#include "regline/line_reader.h"
#include "regline/phrases.h"

namespace regline {

class Session : dialogue::ScreenDialogue<LineReader, Phrases> {
 public:
  Session(console::Terminal& terminal, Register& reg) : ScreenDialogue(terminal), reg_(reg) {}

  int Run();

 private:
  // The screens; each starts from a cleared screen and returns to the menu.
  void Dobav();
  void Udal();
  void Prosm();
  void Sortir();

  Register& reg_;
  char ch = 0;

  // The deletion answers, overwritten by every delete.
  reg::Text<10> ffam, fname, ffanem;
};

}  // namespace regline
