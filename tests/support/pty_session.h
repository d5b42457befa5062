// A real program on a pseudo-terminal of 80 by 24, driven as a user at the keyboard drives it.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <string>
#include <string_view>

namespace testing_support {

// Descriptors the program gets as standard output and standard error in place of the terminal;
// -1 leaves the stream on the terminal.
struct PtyStreams {
  int output = -1;
  int errors = -1;
};

class PtySession {
 public:
  // Starts the program at path on a new pseudo-terminal in the kernel's default mode, with IUTF8
  // set or not, with LC_ALL=locale, LOCPATH=locales and TERM=term (unset when term is null: a
  // terminal the programs leave the kernel to edit lines on), and with the streams given. Aborts
  // when no terminal can be had.
  PtySession(const std::string& path, const char* locale, const char* locales, bool iutf8,
             PtyStreams streams = {}, const char* term = "xterm");
  // Kills the program if it is still running.
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // What the terminal received since the last call, read until there are at least size bytes;
  // less when nothing more came within the hang guard.
  std::string Read(std::size_t size);
  // Types keys, as the keyboard sends them (Enter is "\r", backspace "\x7f").
  void Type(std::string_view keys);
  // Waits for the program to end; its exit status, or -1 when a signal ended it (that signal in
  // *signal, when given). rest receives what the terminal received after the last Read.
  int Wait(std::string& rest, int* signal = nullptr);
  // Sends the program a signal.
  void Signal(int signal) const;
  // Whether the terminal's IUTF8 flag is set now.
  bool Iutf8() const;
  // The terminal's mode now.
  termios Mode() const;
  // The terminal's mode as the program was started on it.
  const termios& started_mode() const { return started_mode_; }
  // Whether every field of the terminal's mode is now as it was when the program started.
  bool ModesAsFound() const;
  // The program's process, until Wait.
  pid_t pid() const { return pid_; }

 private:
  int master_ = -1;
  int slave_ = -1;  // kept open, so that the terminal's mode can be read after the program ends
  pid_t pid_ = -1;
  termios started_mode_{};
};

}  // namespace testing_support
