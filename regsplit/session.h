// One run of the split-date dialogue: the state its screens share.
#pragma once

#include "console/terminal.h"
#include "core/text.h"
#include "regsplit/dialogue.h"
#include "regsplit/phrases.h"
#include "regsplit/word_reader.h"

namespace regsplit {

class Session {
 public:
  Session(console::Terminal& terminal, Register& reg)
      : term_(terminal), reg_(reg), words_(terminal.in), say_(terminal.out.codec()) {}

  int Run();

 private:
  // The screens; each starts from a cleared screen and returns to the menu.
  void Dobav();
  void Udal();
  void Prosm();
  void Sortir();

  // Writes a prompt and reads a word into field; false, and the run ends, when input ended.
  template <std::size_t N>
  bool Ask(const std::string& prompt, reg::Text<N>& field) {
    term_.out.WriteEncoded(prompt);
    return Continue(words_.Word(field));
  }
  // Waits for one word and discards it.
  bool Pause() { return Continue(words_.Skip()); }
  // Stops the run, with status 0, once a read found the end of input.
  bool Continue(bool read) {
    if (!read) stopped_ = true;
    return read;
  }

  console::Terminal& term_;
  Register& reg_;
  WordReader words_;
  const Phrases say_;
  bool stopped_ = false;
  int status_ = 0;
  int ch = 0;

  // Keys of the zodiac lookup, rebuilt by every add.
  reg::Text<3> s2;  // day
  reg::Text<3> s1;  // month

  // Width and space count of the table line being written.
  int n = 0;
  int i = 0;
};

}  // namespace regsplit
