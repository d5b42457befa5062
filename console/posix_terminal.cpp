// The POSIX binding of the process's terminal: descriptors 0 and 1, the locale's codeset and the
// kernel's line editing. Every POSIX call of the programs is here.
#include "console/posix_terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>
#include <iterator>
#include <optional>

#include "codec/cp866_codec.h"
#include "codec/iconv_codec.h"
#include "codec/utf8_codec.h"
#include "console/byte_order_mark.h"
#include "console/line_start.h"
#include "console/standard_terminal.h"

namespace console {
namespace {

// Retries interrupted reads and waits out a non-blocking descriptor; any other error fails.
class FdSource final : public ByteSource {
 public:
  explicit FdSource(int fd) : fd_(fd) {}
  std::size_t Read(char* buf, std::size_t size) override {
    for (;;) {
      const ssize_t got = ::read(fd_, buf, size);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) {
        Fail(std::strerror(errno));
        return 0;
      }
      pollfd p{fd_, POLLIN, 0};
      ::poll(&p, 1, -1);
    }
  }

 private:
  int fd_;
};

// Writes through short and interrupted writes, waits out a non-blocking descriptor; false on any
// other error, such as a pipe whose reader has gone.
class FdSink final : public ByteSink {
 public:
  explicit FdSink(int fd) : fd_(fd) {}
  bool Write(std::string_view bytes) override {
    while (!bytes.empty()) {
      const ssize_t put = ::write(fd_, bytes.data(), bytes.size());
      if (put >= 0) {
        bytes.remove_prefix(static_cast<std::size_t>(put));
      } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
        pollfd p{fd_, POLLOUT, 0};
        ::poll(&p, 1, -1);
      } else if (errno != EINTR) {
        Fail(std::strerror(errno));
        return false;
      }
    }
    return true;
  }

 private:
  int fd_;
};

// With IUTF8 set, the kernel's line editing erases a whole character on backspace instead of its
// last byte, which would leave an invalid byte in the answer. The program sets it while it has the
// terminal and puts the terminal back as it found it whenever it leaves it to the shell: at exit,
// when it stops (Ctrl-Z) and when a signal ends it; it sets IUTF8 again when it continues, since a
// shell may put back its own modes while the program is stopped. The state is module-level for
// the signal handlers; there is one binding in a process.
namespace terminal_modes {

volatile std::sig_atomic_t held_fd = -1;   // the terminal while the program holds it, or -1
volatile std::sig_atomic_t found_set = 1;  // whether IUTF8 was set when the terminal was taken

// The signals on which the program leaves the terminal to the shell or takes it again.
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT};
volatile std::sig_atomic_t stops_handled = 0;  // SIGTSTP was not ignored at start

// Sets IUTF8, noting whether it was set already; not while the program runs in the background,
// where changing the terminal's mode would stop it. Async-signal-safe.
void Take() {
  const int fd = held_fd;
  termios mode;
  if (fd < 0 || ::tcgetpgrp(fd) != ::getpgrp() || ::tcgetattr(fd, &mode) != 0) return;
  found_set = (mode.c_iflag & IUTF8) != 0;
  if (found_set) return;
  mode.c_iflag |= IUTF8;
  ::tcsetattr(fd, TCSANOW, &mode);
}

// Clears IUTF8 again when it was not set when the terminal was taken; whatever else changed
// meanwhile is not the program's. Async-signal-safe.
void PutBack() {
  const int fd = held_fd;
  termios mode;
  if (fd < 0 || found_set || ::tcgetattr(fd, &mode) != 0) return;
  mode.c_iflag &= ~tcflag_t{IUTF8};
  ::tcsetattr(fd, TCSANOW, &mode);
  found_set = 1;
}

// The set of kSignals, held off while a handler runs or the handling changes.
sigset_t Blocked() {
  sigset_t set;
  sigemptyset(&set);
  for (const int s : kSignals) sigaddset(&set, s);
  return set;
}

void Handle(int signal, void (*handler)(int)) {
  struct sigaction action = {};
  action.sa_handler = handler;
  action.sa_mask = Blocked();
  ::sigaction(signal, &action, nullptr);
}

// Stops, and ends, by the signal's own default action once the handler returns, so that the
// shell sees the usual status (130 after Ctrl-C).
void OnEnding(int signal) {
  const int saved = errno;
  PutBack();
  Handle(signal, SIG_DFL);
  (void)::raise(signal);  // cannot fail: the signal is one the system gave
  errno = saved;
}

void OnContinue(int) {
  const int saved = errno;
  if (stops_handled) Handle(SIGTSTP, OnEnding);
  Take();
  errno = saved;
}

}  // namespace terminal_modes

class Utf8LineEditing {
 public:
  // Takes fd when it is a terminal; leaves anything else as it is. A signal the program was
  // started with ignored (SIGHUP under nohup) stays ignored.
  explicit Utf8LineEditing(int fd) {
    if (::isatty(fd) != 1) return;
    const sigset_t blocked = terminal_modes::Blocked();
    sigset_t previous;
    ::sigprocmask(SIG_BLOCK, &blocked, &previous);
    terminal_modes::held_fd = fd;
    terminal_modes::Take();
    for (std::size_t i = 0; i < std::size(terminal_modes::kSignals); ++i) {
      const int s = terminal_modes::kSignals[i];
      ::sigaction(s, nullptr, &previous_[i]);
      if (previous_[i].sa_handler == SIG_IGN) continue;
      if (s == SIGTSTP) terminal_modes::stops_handled = 1;
      terminal_modes::Handle(s,
                             s == SIGCONT ? terminal_modes::OnContinue : terminal_modes::OnEnding);
    }
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
    held_ = true;
  }
  // Gives the signals their previous handling back and the terminal its IUTF8 as found.
  ~Utf8LineEditing() {
    if (!held_) return;
    const sigset_t blocked = terminal_modes::Blocked();
    sigset_t previous;
    ::sigprocmask(SIG_BLOCK, &blocked, &previous);
    for (std::size_t i = 0; i < std::size(terminal_modes::kSignals); ++i) {
      ::sigaction(terminal_modes::kSignals[i], &previous_[i], nullptr);
    }
    terminal_modes::PutBack();
    terminal_modes::held_fd = -1;
    terminal_modes::stops_handled = 0;
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
  }
  Utf8LineEditing(const Utf8LineEditing&) = delete;
  Utf8LineEditing& operator=(const Utf8LineEditing&) = delete;

 private:
  struct sigaction previous_[std::size(terminal_modes::kSignals)] = {};
  bool held_ = false;
};

// UTF-8 by any of its spellings: utf8, UTF-8, utf_8.
bool IsUtf8(const std::string& codeset) {
  std::string name;
  for (const char c : codeset) {
    if (c != '-' && c != '_') name += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return name == "utf8";
}

}  // namespace

CodecChoice CodecForCodeset(const std::string& codeset) {
  if (IsUtf8(codeset) || codeset == "ANSI_X3.4-1968")
    return {std::make_unique<codec::Utf8Codec>(), true};
  std::unique_ptr<codec::IconvCodec> iconv = codec::IconvCodec::Open(codeset);
  if (!iconv) return {std::make_unique<codec::Utf8Codec>(), true};
  if (iconv->IsIdentity()) return {std::make_unique<codec::Cp866Codec>(), false};
  return {std::move(iconv), false};
}

std::string LocaleCodeset() {
  // A locale that is not installed leaves the C locale, whose codeset is taken as UTF-8.
  (void)std::setlocale(LC_CTYPE, "");
  return ::nl_langinfo(CODESET);
}

ByteSink& StandardOutput() {
  static FdSink sink(STDOUT_FILENO);
  return sink;
}

struct StandardTerminal::Binding {
  Binding()
      : source(STDIN_FILENO),
        errors(STDERR_FILENO),
        choice(CodecForCodeset(LocaleCodeset())),
        screen(::isatty(STDOUT_FILENO) == 1),
        shown(StandardOutput(), line),
        echoed(source, line),
        // The keyboard's echo lands on the screen the output goes to.
        typed(screen && ::isatty(STDIN_FILENO) == 1 ? static_cast<ByteSource&>(echoed) : source),
        unmarked(typed),
        terminal(choice.utf8 ? static_cast<ByteSource&>(unmarked) : typed, shown, errors,
                 *choice.codec, screen) {
    if (choice.utf8) line_editing.emplace(STDIN_FILENO);
  }
  // Input that ended mid-line leaves the line for the shell's prompt to start anew.
  ~Binding() {
    terminal.out.Flush();
    if (screen && !line.at_start() && !terminal.out.failed()) shown.Write("\n");
  }

  FdSource source;
  FdSink errors;
  CodecChoice choice;
  std::optional<Utf8LineEditing> line_editing;
  bool screen;  // standard output is a terminal
  LineStart line;
  ShownSink shown;
  EchoedSource echoed;
  ByteSource& typed;
  ByteOrderMarkDropped unmarked;  // taken only when the input is UTF-8
  Terminal terminal;
};

StandardTerminal::StandardTerminal() : binding_(std::make_unique<Binding>()) {}
StandardTerminal::~StandardTerminal() = default;

Terminal& StandardTerminal::terminal() {
  return binding_->terminal;
}

}  // namespace console
