// The POSIX terminal's modes while the program holds it, and the signals on which it leaves the
// terminal to the shell or takes it again.
#include "console/posix_terminal_modes.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iterator>

namespace console {
namespace {

// The program holds two of the terminal's modes while it runs. IUTF8: the kernel's line editing
// erases a whole UTF-8 character on backspace while it is set, and one byte while it is clear, as
// a single-byte codeset needs (with IUTF8 set, the kernel would take KOI8-R's ё for a UTF-8
// continuation byte and erase the letter before it as well). NOFLSH: without it the kernel
// discards the output queued on the terminal when Ctrl-C, Ctrl-\ or Ctrl-Z is typed, rows of a
// listing that the program has written and the screen would never show. The program puts them its
// way while it holds the terminal and puts back what it found whenever it leaves the terminal to
// the shell: at exit, when it stops (Ctrl-Z) and when a signal ends it; it takes the terminal again
// when it continues in the foreground, since a shell may put back its own modes while the program
// is stopped. Nothing is changed from the background, where a change of the terminal's modes would
// stop the program. The state is module-level for the signal handlers; there is one binding in a
// process.
//
// The programs' own line editor takes the kernel's line editing and echo (ICANON, ECHO, IEXTEN)
// on the same occasions, from the start: keys typed while the program writes, even before its
// first read, wait unechoed for the editor, which shows them (the kernel would echo them first).
// ISIG stays, so that Ctrl-C, Ctrl-Z and Ctrl-\ are the kernel's. It gives them back as found at
// the end of input as well.
namespace terminal_modes {

volatile std::sig_atomic_t held_fd = -1;  // the terminal while the program is bound to it, or -1
volatile std::sig_atomic_t wanted = 0;    // IUTF8 as the codeset needs it
volatile std::sig_atomic_t taken = 0;     // the terminal is the program's: found is to be put back
volatile std::sig_atomic_t edits = 0;     // the line editor is bound: its modes are the program's
volatile std::sig_atomic_t editing = 0;   // the line editor's modes are wanted
// The modes as they were when the program took the terminal; written only with kSignals blocked.
termios found = {};
volatile std::sig_atomic_t stopped = 0;     // Ctrl-Z stopped the program, not yet continued in the
                                            // foreground
volatile std::sig_atomic_t show_again = 0;  // continued after a stop: the screen's line is due

// The signals on which the program leaves the terminal to the shell or takes it again.
// SIGWINCH, handled only for the line editor, breaks off its wait for keys.
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};
volatile std::sig_atomic_t stops_handled = 0;  // SIGTSTP was not ignored at start

// Whether the program's process group is the terminal's foreground. Async-signal-safe.
bool InForeground(int fd) {
  return ::tcgetpgrp(fd) == ::getpgrp();
}

// The kernel's line editing and echo, which the line editor takes.
constexpr tcflag_t kEditing = ICANON | ECHO | IEXTEN;

// mode with IUTF8 and NOFLSH set or clear.
termios WithHeld(termios mode, bool iutf8, bool noflsh) {
  mode.c_iflag = iutf8 ? mode.c_iflag | IUTF8 : mode.c_iflag & ~tcflag_t{IUTF8};
  mode.c_lflag = noflsh ? mode.c_lflag | NOFLSH : mode.c_lflag & ~tcflag_t{NOFLSH};
  return mode;
}

// mode with the kernel's line editing as in like: its flags and its wait for keys.
termios WithEditingOf(termios mode, const termios& like) {
  mode.c_lflag = (mode.c_lflag & ~kEditing) | (like.c_lflag & kEditing);
  mode.c_cc[VMIN] = like.c_cc[VMIN];
  mode.c_cc[VTIME] = like.c_cc[VTIME];
  return mode;
}

// Gives the terminal mode unless it has it already. Async-signal-safe.
void Set(int fd, const termios& mode, const termios& now) {
  if (mode.c_iflag != now.c_iflag || mode.c_lflag != now.c_lflag ||
      mode.c_cc[VMIN] != now.c_cc[VMIN] || mode.c_cc[VTIME] != now.c_cc[VTIME]) {
    ::tcsetattr(fd, TCSANOW, &mode);
  }
}

// Puts IUTF8 the codeset's way, NOFLSH set, and the line editing the line editor's way while it
// is wanted (or as found while not), noting first what the modes were unless the terminal is the
// program's already (a continue without a stop before it); false, and nothing done, in the
// background. Async-signal-safe.
bool Take() {
  const int fd = held_fd;
  termios now;
  if (fd < 0 || !InForeground(fd) || ::tcgetattr(fd, &now) != 0) return false;
  if (!taken) {
    found = now;
    taken = 1;
  }
  termios mode = WithHeld(now, wanted != 0, true);
  if (edits) mode = WithEditingOf(mode, found);
  if (editing) {
    // Every key as it comes, none echoed; Enter still reads as a line feed where ICRNL has it.
    mode.c_lflag &= ~kEditing;
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
  }
  Set(fd, mode, now);
  return true;
}

// Puts IUTF8, NOFLSH and the line editing back as they were found, while the terminal is the
// program's and the program is in the foreground; whatever else changed meanwhile is not the
// program's. Async-signal-safe.
void PutBack() {
  const int fd = held_fd;
  termios now;
  if (fd < 0 || !taken || !InForeground(fd) || ::tcgetattr(fd, &now) != 0) return;
  taken = 0;
  const termios mode = WithHeld(now, (found.c_iflag & IUTF8) != 0, (found.c_lflag & NOFLSH) != 0);
  Set(fd, edits ? WithEditingOf(mode, found) : mode, now);
}

// The input the kernel would have discarded when the key of a signal was typed, had NOFLSH been as
// found: the keys typed ahead, which would otherwise go to the shell once it has the terminal.
// The line editor's unfinished line is the program's, not the kernel's, and stays.
// Async-signal-safe.
void DiscardTypedAhead(int signal) {
  const int fd = held_fd;
  const bool by_key = signal == SIGINT || signal == SIGQUIT || signal == SIGTSTP;
  if (fd >= 0 && by_key && (found.c_lflag & NOFLSH) == 0 && InForeground(fd)) {
    ::tcflush(fd, TCIFLUSH);
  }
}

// The set of kSignals, held off while a handler runs or the handling changes; with SIGTTOU, so
// that no change of the terminal's modes can stop the program there.
sigset_t Blocked() {
  sigset_t set;
  sigemptyset(&set);
  for (const int s : kSignals) sigaddset(&set, s);
  sigaddset(&set, SIGTTOU);
  return set;
}

void Handle(int signal, void (*handler)(int)) {
  struct sigaction action = {};
  action.sa_handler = handler;
  action.sa_mask = Blocked();
  ::sigaction(signal, &action, nullptr);
}

// Ends, and stops, by the signal's own default action once the handler returns, so that the
// shell sees the usual status (130 after Ctrl-C).
void OnEnding(int signal) {
  const int saved = errno;
  if (taken) DiscardTypedAhead(signal);
  PutBack();
  Handle(signal, SIG_DFL);
  (void)::raise(signal);  // cannot fail: the signal is one the system gave
  errno = saved;
}

void OnStop(int signal) {
  stopped = 1;
  OnEnding(signal);
}

// Only breaks off the line editor's wait, which then asks the screen's size.
void OnResize(int) {}

// SIGTSTP is handled again, as its handler gave it its default action to stop.
void OnContinue(int) {
  const int saved = errno;
  if (stops_handled) Handle(SIGTSTP, OnStop);
  if (Take() && stopped) {
    stopped = 0;
    show_again = 1;
  }
  errno = saved;
}

}  // namespace terminal_modes

}  // namespace

static_assert(LineEditing::kSignals == std::size(terminal_modes::kSignals));

LineEditing::LineEditing(int fd, bool utf8, bool editor) {
  if (::isatty(fd) != 1) return;
  const sigset_t blocked = terminal_modes::Blocked();
  sigset_t previous;
  ::sigprocmask(SIG_BLOCK, &blocked, &previous);
  terminal_modes::held_fd = fd;
  terminal_modes::wanted = utf8;
  terminal_modes::edits = editor;
  terminal_modes::editing = editor;
  terminal_modes::Take();
  for (std::size_t i = 0; i < std::size(terminal_modes::kSignals); ++i) {
    const int s = terminal_modes::kSignals[i];
    ::sigaction(s, nullptr, &previous_[i]);
    if (previous_[i].sa_handler == SIG_IGN || (s == SIGWINCH && !editor)) continue;
    if (s == SIGTSTP) terminal_modes::stops_handled = 1;
    terminal_modes::Handle(s, s == SIGCONT    ? terminal_modes::OnContinue
                              : s == SIGTSTP  ? terminal_modes::OnStop
                              : s == SIGWINCH ? terminal_modes::OnResize
                                              : terminal_modes::OnEnding);
  }
  ::sigprocmask(SIG_SETMASK, &previous, nullptr);
  held_ = true;
}

LineEditing::~LineEditing() {
  if (!held_) return;
  const sigset_t blocked = terminal_modes::Blocked();
  sigset_t previous;
  ::sigprocmask(SIG_BLOCK, &blocked, &previous);
  for (std::size_t i = 0; i < std::size(terminal_modes::kSignals); ++i) {
    ::sigaction(terminal_modes::kSignals[i], &previous_[i], nullptr);
  }
  terminal_modes::PutBack();
  terminal_modes::editing = 0;
  terminal_modes::edits = 0;
  terminal_modes::held_fd = -1;
  terminal_modes::stops_handled = 0;
  terminal_modes::stopped = 0;
  terminal_modes::show_again = 0;
  ::sigprocmask(SIG_SETMASK, &previous, nullptr);
}

ControlKeys TakeEditorModes() {
  const sigset_t blocked = terminal_modes::Blocked();
  sigset_t previous;
  ::sigprocmask(SIG_BLOCK, &blocked, &previous);
  terminal_modes::editing = 1;
  terminal_modes::Take();
  // The user's keys, as the modes the program found give them.
  const auto key = [](cc_t c) { return c == _POSIX_VDISABLE ? -1 : static_cast<int>(c); };
  const termios& found = terminal_modes::found;
  const ControlKeys keys = {key(found.c_cc[VERASE]), key(found.c_cc[VKILL]),
                            key(found.c_cc[VWERASE]), key(found.c_cc[VEOF])};
  ::sigprocmask(SIG_SETMASK, &previous, nullptr);
  return keys;
}

void GiveBackEditorModes() {
  const sigset_t blocked = terminal_modes::Blocked();
  sigset_t previous;
  ::sigprocmask(SIG_BLOCK, &blocked, &previous);
  terminal_modes::editing = 0;
  terminal_modes::Take();
  ::sigprocmask(SIG_SETMASK, &previous, nullptr);
}

bool ShowAgainDue() {
  if (!terminal_modes::show_again) return false;
  terminal_modes::show_again = 0;
  return true;
}

}  // namespace console
