// The POSIX binding of the process's terminal: descriptors 0 and 1 as byte streams, and the
// binding of them to the codec of the locale's codeset, to the terminal's modes and to the line
// editor. Every POSIX call of the programs is in this unit and its three beside it
// (posix_locale.cpp, posix_terminal_modes.cpp, posix_keyboard.cpp), but for iconv's, which are
// the codec's (codec/iconv_codec.cpp).
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "codec/codeset_choice.h"
#include "console/byte_order_mark.h"
#include "console/line_editor.h"
#include "console/line_start.h"
#include "console/posix_keyboard.h"
#include "console/posix_locale.h"
#include "console/posix_terminal_modes.h"
#include "console/standard_terminal.h"

namespace console {
namespace {

class FdSink;

// Retries interrupted reads and waits out a non-blocking descriptor; any other error fails. On a
// terminal, a read that fails with EIO ends the program as SIGHUP does: the terminal has hung up,
// and the SIGHUP that says so may come a moment later. Only where SIGHUP is ignored (nohup) does
// the read fail.
class FdSource final : public ByteSource {
 public:
  explicit FdSource(int fd) : fd_(fd), terminal_(::isatty(fd) == 1) {}
  // Has screen shown again before the read that follows a continue after a stop (fg after
  // Ctrl-Z), unless a write has done so already: what the user was to answer or look at, which
  // the shell's lines have pushed up meanwhile.
  void ShowAgainOn(FdSink& screen) { screen_ = &screen; }
  std::size_t Read(char* buf, std::size_t size) override;

 private:
  int fd_;
  bool terminal_;  // when the program started: a terminal that has hung up is none any more
  FdSink* screen_ = nullptr;
};

// Writes through short and interrupted writes, waits out a non-blocking descriptor; false on any
// other error, such as a pipe whose reader has gone.
class FdSink final : public ByteSink {
 public:
  explicit FdSink(int fd) : fd_(fd) {}
  // On the screen whose line is line (or on none): a continue after a stop has what was on the
  // screen then written again before the next bytes, so that whatever the moment of the stop
  // (before, during or after a write) the screen shows it once under the shell's lines.
  void ShowAgainOn(const LineStart* line) { line_ = line; }
  bool Write(std::string_view bytes) override {
    const std::string_view whole = bytes;
    while (!bytes.empty()) {
      if (!ShowAgainIfDue(whole.substr(0, whole.size() - bytes.size())) || !WriteOnce(bytes)) {
        return false;
      }
    }
    return true;
  }
  // Writes what the screen showed before a stop again, when a continue has made it due; false
  // when the write fails.
  bool ShowAgainIfDue() { return ShowAgainIfDue({}); }

 private:
  // Shows again what the line, and then put, the bytes of a write in progress, left on the screen,
  // when a continue has made it due; false when the write fails.
  bool ShowAgainIfDue(std::string_view put) {
    if (line_ == nullptr || !ShowAgainDue()) return true;
    if (put.empty()) return WriteAll(line_->shown_again());
    // Only after a stop in the middle of a write: the line as those bytes left it.
    LineStart seen = *line_;
    seen.Shown(put);
    return WriteAll(seen.shown_again());
  }
  bool WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
      if (!WriteOnce(bytes)) return false;
    }
    return true;
  }
  // One write of the front of bytes, which it drops from them; false on an error that is not
  // a retry.
  bool WriteOnce(std::string_view& bytes) {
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
    return true;
  }

  int fd_;
  const LineStart* line_ = nullptr;
};

std::size_t FdSource::Read(char* buf, std::size_t size) {
  for (;;) {
    if (screen_ != nullptr) (void)screen_->ShowAgainIfDue();  // a failure shows at the next write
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

// Standard output as the FdSink it is, for the binding to tell it the screen's line.
FdSink& StandardOutputSink() {
  static FdSink sink(STDOUT_FILENO);
  return sink;
}

// Whether TERM names a terminal that can clear its screen: one is named, and not the dumb
// terminal of an editor's shell buffer or a printing console.
bool TermClears() {
  const char* term = std::getenv("TERM");
  return term != nullptr && *term != '\0' && std::string_view(term) != "dumb";
}

}  // namespace

ByteSink& StandardOutput() {
  return StandardOutputSink();
}

struct StandardTerminal::Binding {
  Binding()
      : source(STDIN_FILENO),
        errors(STDERR_FILENO),
        choice(codec::CodecForCodeset(LocaleCodeset())),
        edits(EditsLines()),
        line_editing(STDIN_FILENO, choice.utf8, edits),
        screen(::isatty(STDOUT_FILENO) == 1),
        // The keyboard's echo lands on the screen the output goes to.
        echoes(screen && ::isatty(STDIN_FILENO) == 1),
        keyboard(STDIN_FILENO),
        measure(MeasureRule(choice.utf8)),
        // Only a terminal's lines are edited; its writes go straight to the screen, past the
        // line's copy, which the lines it hands on reach as the kernel's echo did.
        drawn(STDOUT_FILENO),
        editor(edits ? std::make_unique<LineEditor>(keyboard, drawn, line, measure, *choice.codec)
                     : nullptr),
        shown(StandardOutput(), line),
        echoed(edits ? static_cast<ByteSource&>(*editor) : source, line),
        typed(echoes ? static_cast<ByteSource&>(echoed) : source),
        unmarked(typed),
        // The screen's line is followed only on a screen, where it is shown again and ended.
        terminal(choice.utf8 ? static_cast<ByteSource&>(unmarked) : typed,
                 screen ? static_cast<ByteSink&>(shown) : StandardOutput(), errors, *choice.codec,
                 !screen        ? ScreenStart::kNothing
                 : TermClears() ? ScreenStart::kClear
                                : ScreenStart::kLineBreak,
                 MessagesLanguage()) {
    if (echoes) StandardOutputSink().ShowAgainOn(&line);
    // The line editor shows the screen again itself when it reads, with its line as edited.
    if (echoes && !edits) source.ShowAgainOn(StandardOutputSink());
  }
  // Input that ended mid-line leaves the line for the shell's prompt to start anew.
  ~Binding() {
    terminal.out.Flush();
    if (screen && !line.at_start() && !terminal.out.failed()) shown.Write("\n");
    StandardOutputSink().ShowAgainOn(nullptr);  // the line is gone with the binding
  }

  FdSource source;
  FdSink errors;
  codec::CodesetChoice choice;
  bool edits;  // the programs edit the lines typed, not the kernel
  LineEditing line_editing;
  bool screen;  // standard output is a terminal
  bool echoes;  // and standard input one too
  LineStart line;
  TerminalKeyboard keyboard;
  CharacterMeasure measure;
  FdSink drawn;  // the line editor's own writes, which show nothing again before them
  std::unique_ptr<LineEditor> editor;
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
