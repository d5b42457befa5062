// The POSIX terminal's modes while the program holds it, and the signals on which it leaves the
// terminal to the shell or takes it again.
#pragma once

#include <signal.h>

#include <cstddef>

namespace console {

// Holds the terminal's modes the codeset's way while it lives (IUTF8: see posix_terminal_modes.cpp)
// and gives them back as found whenever the program leaves the terminal to the shell. There is
// one in a process. A line editor's own modes would be taken and given back on the same occasions,
// by this machinery.
class LineEditing {
 public:
  // Takes fd when it is a terminal, for a codeset of several bytes a character (utf8) or of one;
  // leaves anything else as it is. A signal the program was started with ignored (SIGHUP under
  // nohup) stays ignored. Cannot fail.
  LineEditing(int fd, bool utf8);
  // Gives the signals their previous handling back and the terminal its modes as found.
  ~LineEditing();
  LineEditing(const LineEditing&) = delete;
  LineEditing& operator=(const LineEditing&) = delete;

  // The signals handled: SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT.
  static constexpr std::size_t kSignals = 6;

 private:
  struct sigaction previous_[kSignals] = {};
  bool held_ = false;
};

// True once after each continue in the foreground that followed a stop (fg after Ctrl-Z): the
// line under the cursor, which the shell's lines have pushed up meanwhile, is due on the screen
// again. Cannot fail.
bool ShowAgainDue();

}  // namespace console
