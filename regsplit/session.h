// One run of the split-date dialogue: the state its screens share.
#pragma once

#include "core/text.h"
#include "dialogue/screen_dialogue.h"
#include "regsplit/phrases.h"
#include "regsplit/run.h"
#include "regsplit/word_reader.h"

namespace regsplit {

class Session : dialogue::ScreenDialogue<WordReader, Phrases> {
 public:
  Session(console::Terminal& terminal, Register& reg)
      : ScreenDialogue(terminal, kName), reg_(reg) {}

  int Run();

 private:
  // The screens; each starts from a cleared screen and returns to the menu.
  void Dobav();   // add a person
  void Udal();    // delete a person named by full name
  void Prosm();   // list the register as a table
  void Sortir();  // sort the register by full name

  // The members below are the program's module-level variables, kept here so that a run in
  // process (tests, fuzzing) starts from fresh ones; the screens use them as the program does.
  Register& reg_;
  int ch = 0;  // the menu choice

  // Keys of the zodiac lookup, rebuilt by every add.
  reg::Text<3> s2;  // day
  reg::Text<3> s1;  // month

  // Width and space count of the table line being written.
  int n = 0;
  int i = 0;
};

}  // namespace regsplit
