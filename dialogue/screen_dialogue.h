// What every screen of a dialogue shares: the terminal, the keyboard reader, the constant texts,
// whether the run has stopped, and what a failed read or write does to it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/terminal.h"
#include "core/text.h"
#include "dialogue/notices.h"

namespace dialogue {

// Reader: the keyboard model, with Answer<capacity>(dst), which gives the length kept or none at
// end of input, and Pause(), false at end of input.
// Phrases: the constant texts, built from the terminal's codec.
template <class Reader, class Phrases>
class ScreenDialogue {
 protected:
  // program: the name that starts a diagnostic line.
  ScreenDialogue(console::Terminal& terminal, std::string_view program)
      : term_(terminal), keys_(terminal.in), say_(terminal.out.codec()), program_(program) {}

  // Writes a prompt and reads the answer into field, cut to the field's capacity; false, and the
  // run stops, at end of input.
  template <std::size_t N>
  bool Ask(const std::string& prompt, reg::Text<N>& field) {
    term_.out.WriteEncoded(prompt);
    return PassOn(
        field.fill([this](char* dst, std::size_t) { return keys_.template Answer<N>(dst); }));
  }
  // The wait with which a screen ends; false, and the run stops, at end of input.
  bool Pause() { return PassOn(keys_.Pause()); }
  // Passes on whether a read found input; one that found its end stops the run.
  bool PassOn(bool read) {
    if (!read) stopped_ = true;
    return read;
  }
  // Flushes what the run wrote and gives its exit status: 0, or 1 after a diagnostic line on the
  // terminal's error stream when a read or a write failed; the read is named when both did,
  // since a failed read ends the input and the write can only have failed after it.
  int Close() {
    term_.out.Flush();
    const Notices& notices = NoticesIn(term_.language);
    if (const char* reason = term_.in.failure()) return Report(notices.read_error, reason);
    if (term_.out.failed()) return Report(notices.write_error, term_.out.failure());
    return 0;
  }

  console::Terminal& term_;
  Reader keys_;
  const Phrases say_;
  bool stopped_ = false;  // nothing is read or written once the run has stopped

 private:
  // The diagnostic line of a failed read or write; status 1. Needs no memory.
  int Report(std::string_view error, const char* reason) {
    Diagnose(term_, program_, error, reason ? reason : "unknown");
    return 1;
  }

  std::string_view program_;
};

}  // namespace dialogue
