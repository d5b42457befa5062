// The POSIX binding of the process's terminal: descriptors 0 and 1 as byte streams, and the
// binding of them to the codec of the locale's codeset, to the terminal's modes and to the line
// editor. Every POSIX call of the programs is in this unit and its three beside it
// (posix_locale.cpp, posix_terminal_modes.cpp, posix_keyboard.cpp), but for iconv's, which are
// the codec's (codec/iconv_codec.cpp).
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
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
      if (screen_ != nullptr && ShowAgainDue()) screen_->Write(line_->unended());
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

}  // namespace

ByteSink& StandardOutput() {
  static FdSink sink(STDOUT_FILENO);
  return sink;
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
        editor(edits ? std::make_unique<LineEditor>(keyboard, StandardOutput(), line, measure,
                                                    *choice.codec)
                     : nullptr),
        shown(StandardOutput(), line),
        echoed(edits ? static_cast<ByteSource&>(*editor) : source, line),
        typed(echoes ? static_cast<ByteSource&>(echoed) : source),
        unmarked(typed),
        terminal(choice.utf8 ? static_cast<ByteSource&>(unmarked) : typed, shown, errors,
                 *choice.codec, screen, MessagesLanguage()) {
    // Straight to standard output, past the line's copy, which holds those bytes already. The
    // line editor shows its line again itself.
    if (echoes && !edits) source.ShowAgainOn(StandardOutput(), line);
  }
  // Input that ended mid-line leaves the line for the shell's prompt to start anew.
  ~Binding() {
    terminal.out.Flush();
    if (screen && !line.at_start() && !terminal.out.failed()) shown.Write("\n");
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
