// The POSIX binding of the process's terminal: descriptors 0 and 1, the locale's codeset and the
// kernel's line editing. Every POSIX call of the programs is here, but for iconv's, which are the
// codec's (codec/iconv_codec.cpp).
#include "console/posix_terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string_view>

#include "codec/cp866_codec.h"
#include "codec/iconv_codec.h"
#include "codec/utf8_codec.h"
#include "console/byte_order_mark.h"
#include "console/line_start.h"
#include "console/standard_terminal.h"
#include "core/lack_of_memory.h"

namespace console {
namespace {

// The kernel's line editing erases a whole UTF-8 character on backspace while IUTF8 is set, and
// one byte while it is clear, as a single-byte codeset needs: with IUTF8 set, the kernel would take
// KOI8-R's ё for a UTF-8 continuation byte and erase the letter before it as well. The program puts
// IUTF8 the codeset's way while it holds the terminal and puts back what it found whenever it
// leaves the terminal to the shell: at exit, when it stops (Ctrl-Z) and when a signal ends it; it
// takes the terminal again when it continues in the foreground, since a shell may put back its own
// modes while the program is stopped. Nothing is changed from the background, where a change of
// the terminal's modes would stop the program. The state is module-level for the signal handlers;
// there is one binding in a process.
namespace terminal_modes {

volatile std::sig_atomic_t held_fd = -1;  // the terminal while the program is bound to it, or -1
volatile std::sig_atomic_t wanted = 0;    // IUTF8 as the codeset needs it
volatile std::sig_atomic_t taken = 0;     // the terminal is the program's: found is to be put back
volatile std::sig_atomic_t found = 0;     // IUTF8 as it was when the program took the terminal
volatile std::sig_atomic_t stopped = 0;   // Ctrl-Z stopped the program, not yet continued in the
                                          // foreground
volatile std::sig_atomic_t show_again = 0;  // continued after a stop: the screen's line is due

// The signals on which the program leaves the terminal to the shell or takes it again.
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT};
volatile std::sig_atomic_t stops_handled = 0;  // SIGTSTP was not ignored at start

// Whether the program's process group is the terminal's foreground. Async-signal-safe.
bool InForeground(int fd) {
  return ::tcgetpgrp(fd) == ::getpgrp();
}

// Sets or clears IUTF8 in mode and gives the terminal that mode. Async-signal-safe.
void SetIutf8(int fd, termios mode, bool set) {
  mode.c_iflag = set ? mode.c_iflag | IUTF8 : mode.c_iflag & ~tcflag_t{IUTF8};
  ::tcsetattr(fd, TCSANOW, &mode);
}

// Puts IUTF8 the codeset's way, noting first what it was unless the terminal is the program's
// already (a continue without a stop before it); false, and nothing done, in the background.
// Async-signal-safe.
bool Take() {
  const int fd = held_fd;
  termios mode;
  if (fd < 0 || !InForeground(fd) || ::tcgetattr(fd, &mode) != 0) return false;
  const bool set = (mode.c_iflag & IUTF8) != 0;
  if (!taken) {
    found = set;
    taken = 1;
  }
  if (set != (wanted != 0)) SetIutf8(fd, mode, wanted != 0);
  return true;
}

// Puts IUTF8 back as it was found, while the terminal is the program's and the program is in the
// foreground; whatever else changed meanwhile is not the program's. Async-signal-safe.
void PutBack() {
  const int fd = held_fd;
  termios mode;
  if (fd < 0 || !taken || !InForeground(fd) || ::tcgetattr(fd, &mode) != 0) return;
  taken = 0;
  if (((mode.c_iflag & IUTF8) != 0) != (found != 0)) SetIutf8(fd, mode, found != 0);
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
  PutBack();
  Handle(signal, SIG_DFL);
  (void)::raise(signal);  // cannot fail: the signal is one the system gave
  errno = saved;
}

void OnStop(int signal) {
  stopped = 1;
  OnEnding(signal);
}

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

// Retries interrupted reads and waits out a non-blocking descriptor; any other error fails. On a
// terminal, a read that fails with EIO ends the program as SIGHUP does: the terminal has hung up,
// and the SIGHUP that says so may come a moment later. Only where SIGHUP is ignored (nohup) does
// the read fail.
class FdSource final : public ByteSource {
 public:
  explicit FdSource(int fd) : fd_(fd), terminal_(::isatty(fd) == 1) {}
  // Has the line under the cursor written to screen once more before the read that follows a
  // continue after a stop (fg after Ctrl-Z): the question the user is to answer, which the shell's
  // lines have pushed up meanwhile.
  void ShowAgainOn(ByteSink& screen, const LineStart& line) {
    screen_ = &screen;
    line_ = &line;
  }
  std::size_t Read(char* buf, std::size_t size) override {
    for (;;) {
      if (screen_ != nullptr && terminal_modes::show_again) {
        terminal_modes::show_again = 0;
        screen_->Write(line_->unended());
      }
      const ssize_t got = ::read(fd_, buf, size);
      if (got >= 0) return static_cast<std::size_t>(got);
      const int error = errno;
      if (error == EINTR) continue;
      if (error == EIO && terminal_) (void)::raise(SIGHUP);  // cannot fail: a valid signal
      if (error != EAGAIN && error != EWOULDBLOCK) {
        Fail(std::strerror(error));
        return 0;
      }
      pollfd p{fd_, POLLIN, 0};
      ::poll(&p, 1, -1);
    }
  }

 private:
  int fd_;
  bool terminal_;  // when the program started: a terminal that has hung up is none any more
  ByteSink* screen_ = nullptr;
  const LineStart* line_ = nullptr;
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

class LineEditing {
 public:
  // Takes fd when it is a terminal, for a codeset of several bytes a character (utf8) or of one;
  // leaves anything else as it is. A signal the program was started with ignored (SIGHUP under
  // nohup) stays ignored.
  LineEditing(int fd, bool utf8) {
    if (::isatty(fd) != 1) return;
    const sigset_t blocked = terminal_modes::Blocked();
    sigset_t previous;
    ::sigprocmask(SIG_BLOCK, &blocked, &previous);
    terminal_modes::held_fd = fd;
    terminal_modes::wanted = utf8;
    terminal_modes::Take();
    for (std::size_t i = 0; i < std::size(terminal_modes::kSignals); ++i) {
      const int s = terminal_modes::kSignals[i];
      ::sigaction(s, nullptr, &previous_[i]);
      if (previous_[i].sa_handler == SIG_IGN) continue;
      if (s == SIGTSTP) terminal_modes::stops_handled = 1;
      terminal_modes::Handle(s, s == SIGCONT   ? terminal_modes::OnContinue
                                : s == SIGTSTP ? terminal_modes::OnStop
                                               : terminal_modes::OnEnding);
    }
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
    held_ = true;
  }
  // Gives the signals their previous handling back and the terminal its IUTF8 as found.
  ~LineEditing() {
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
    terminal_modes::stopped = 0;
    terminal_modes::show_again = 0;
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
  }
  LineEditing(const LineEditing&) = delete;
  LineEditing& operator=(const LineEditing&) = delete;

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

// The locale the environment names for a category, as setlocale reads it: the first of LC_ALL,
// the category's own variable and LANG that is set and not empty; empty when none is.
std::string_view NamedLocale(const char* category_variable) {
  for (const char* variable : {"LC_ALL", category_variable, "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

// The codeset of a locale's name: language[_territory][.codeset][@modifier].
std::string_view CodesetOfName(std::string_view name) {
  const std::size_t dot = name.find('.');
  if (dot == name.npos) return {};
  name.remove_prefix(dot + 1);
  return name.substr(0, name.find('@'));
}

// ru, ru_RU, ru_UA.KOI8-U and so on.
bool IsRussian(std::string_view name) {
  return name.starts_with("ru") &&
         (name.size() == 2 || std::string_view("_.@").find(name[2]) != std::string_view::npos);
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
  // A locale that could not be loaded for lack of memory must not pass for one that is not
  // installed.
  errno = 0;
  if (std::setlocale(LC_CTYPE, "") == nullptr) {
    if (errno == ENOMEM) reg::LackOfMemory();
    // Not installed: the terminal surely speaks the codeset of the locale's name. (glibc loses a
    // locale to a lack of memory while loading it without saying so, and that takes this way too.)
    const std::string_view named = CodesetOfName(NamedLocale("LC_CTYPE"));
    if (!named.empty()) return std::string(named);
  }
  return ::nl_langinfo(CODESET);
}

Language MessagesLanguage() {
  // The messages stay the C locale's, English, where the programs speak English: the system's
  // reason then speaks the language of the line it ends.
  if (!IsRussian(NamedLocale("LC_MESSAGES"))) return Language::kEnglish;
  // The C library would take its reasons from the languages LANGUAGE lists before the locale's.
  ::unsetenv("LANGUAGE");
  errno = 0;
  if (std::setlocale(LC_MESSAGES, "") == nullptr && errno == ENOMEM) reg::LackOfMemory();
  return Language::kRussian;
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
        line_editing(STDIN_FILENO, choice.utf8),
        screen(::isatty(STDOUT_FILENO) == 1),
        // The keyboard's echo lands on the screen the output goes to.
        echoes(screen && ::isatty(STDIN_FILENO) == 1),
        shown(StandardOutput(), line),
        echoed(source, line),
        typed(echoes ? static_cast<ByteSource&>(echoed) : source),
        unmarked(typed),
        terminal(choice.utf8 ? static_cast<ByteSource&>(unmarked) : typed, shown, errors,
                 *choice.codec, screen, MessagesLanguage()) {
    // Straight to standard output, past the line's copy, which holds those bytes already.
    if (echoes) source.ShowAgainOn(StandardOutput(), line);
  }
  // Input that ended mid-line leaves the line for the shell's prompt to start anew.
  ~Binding() {
    terminal.out.Flush();
    if (screen && !line.at_start() && !terminal.out.failed()) shown.Write("\n");
  }

  FdSource source;
  FdSink errors;
  CodecChoice choice;
  LineEditing line_editing;
  bool screen;  // standard output is a terminal
  bool echoes;  // and standard input one too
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

Arguments StandardTerminal::arguments(int argc, char** argv) {
  return {argc, argv};
}

}  // namespace console
