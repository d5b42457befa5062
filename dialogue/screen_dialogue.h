// What every screen of a dialogue shares: the terminal, the keyboard reader, the constant texts,
// and whether the run has stopped and with what status.
#pragma once

#include <string>

#include "console/terminal.h"
#include "core/text.h"

namespace dialogue {

// Reader: the keyboard model, with Answer(dst, capacity), which gives the length kept or none at
// end of input, and Pause(), false at end of input.
// Phrases: the constant texts, built from the terminal's codec.
template <class Reader, class Phrases>
class ScreenDialogue {
 protected:
  explicit ScreenDialogue(console::Terminal& terminal)
      : term_(terminal), keys_(terminal.in), say_(terminal.out.codec()) {}

  // Writes a prompt and reads the answer into field; false, and the run stops, at end of input.
  template <std::size_t N>
  bool Ask(const std::string& prompt, reg::Text<N>& field) {
    term_.out.WriteEncoded(prompt);
    char answer[N];
    const auto kept = keys_.Answer(answer, N);
    if (kept) field.assign({answer, *kept});
    return PassOn(kept.has_value());
  }
  // The wait with which a screen ends; false, and the run stops, at end of input.
  bool Pause() { return PassOn(keys_.Pause()); }
  // Passes on whether a read succeeded; a read that found the end of input stops the run with
  // status 0.
  bool PassOn(bool read) {
    if (!read) Stop(0);
    return read;
  }
  // Nothing is read or written once the run has stopped.
  void Stop(int status) {
    stopped_ = true;
    status_ = status;
  }
  // Flushes what the run wrote and gives its exit status: 1 when nobody could see the dialogue
  // because output failed, unless the run had stopped with a status of its own.
  int Close() {
    term_.out.Flush();
    return status_ == 0 && term_.out.failed() ? 1 : status_;
  }

  console::Terminal& term_;
  Reader keys_;
  const Phrases say_;
  bool stopped_ = false;

 private:
  int status_ = 0;
};

}  // namespace dialogue
