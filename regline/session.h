// One run of the line-date dialogue: the state its screens share.
#pragma once

#include "core/line_record.h"
#include "dialogue/screen_dialogue.h"
#include "regline/line_reader.h"
#include "regline/phrases.h"
#include "regline/run.h"

namespace regline {

class Session : dialogue::ScreenDialogue<LineReader, Phrases> {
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
  char ch = 0;  // the menu choice

  // The deletion answers, overwritten by every delete; as wide as the name fields, so that
  // everyone who can be added can be deleted.
  decltype(reg::line::inform::fam) ffam;
  decltype(reg::line::inform::name) fname;
  decltype(reg::line::inform::fanem) ffanem;
};

}  // namespace regline
