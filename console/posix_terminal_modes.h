// The POSIX terminal's modes while the program holds it, and the signals on which it leaves the
// terminal to the shell or takes it again.
#pragma once

#include <signal.h>

#include <cstddef>

#include "console/line_editor.h"

namespace console {

// Holds the terminal's modes the codeset's way while it lives (IUTF8: see posix_terminal_modes.cpp)
// and gives them back as found whenever the program leaves the terminal to the shell. There is
// one in a process. The programs' own line editor has its modes taken and given back on the same
// occasions (TakeEditorModes).
class LineEditing {
 public:
  // Takes fd when it is a terminal, for a codeset of several bytes a character (utf8) or of one,
  // and for the line editor (editor) or the kernel's; leaves anything else as it is. A signal the
  // program was started with ignored (SIGHUP under nohup) stays ignored. Cannot fail.
  LineEditing(int fd, bool utf8, bool editor);
  // Gives the signals their previous handling back and the terminal its modes as found.
  ~LineEditing();
  LineEditing(const LineEditing&) = delete;
  LineEditing& operator=(const LineEditing&) = delete;

  // The signals handled: SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, and SIGWINCH for the
  // line editor.
  static constexpr std::size_t kSignals = 7;

 private:
  struct sigaction previous_[kSignals] = {};
  bool held_ = false;
};

// Gives the held terminal the line editor's modes, as its read begins (they are the terminal's
// from the start, but for after the end of input), until the end of input, the program's end, or
// a stop (after which a continue takes them again); returns the terminal's editing keys as the
// program found them. Cannot fail.
ControlKeys TakeEditorModes();
// Gives the held terminal back its own line editing, at the end of input. Cannot fail.
void GiveBackEditorModes();

// True once after each continue in the foreground that followed a stop (fg after Ctrl-Z): the
// line under the cursor, which the shell's lines have pushed up meanwhile, is due on the screen
// again. Cannot fail.
bool ShowAgainDue();

}  // namespace console
