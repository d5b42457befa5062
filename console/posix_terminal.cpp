// The POSIX binding of the process's terminal: descriptors 0 and 1, the locale's codeset and the
// kernel's line editing. Every POSIX call of the programs is here.
#include "console/posix_terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <optional>

#include "console/cp866_codec.h"
#include "console/iconv_codec.h"
#include "console/standard_terminal.h"
#include "console/utf8_codec.h"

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
// last byte, which would leave an invalid byte in the answer.
class Utf8LineEditing {
 public:
  // Sets IUTF8 on fd when fd is a terminal without it; leaves anything else as it is.
  explicit Utf8LineEditing(int fd) : fd_(fd) {
    termios mode;
    if (::tcgetattr(fd_, &mode) != 0 || (mode.c_iflag & IUTF8) != 0) return;
    mode.c_iflag |= IUTF8;
    set_ = ::tcsetattr(fd_, TCSANOW, &mode) == 0;
  }
  // Clears IUTF8 again when it was set here; whatever else was changed meanwhile is not ours.
  ~Utf8LineEditing() {
    termios mode;
    if (!set_ || ::tcgetattr(fd_, &mode) != 0) return;
    mode.c_iflag &= ~tcflag_t{IUTF8};
    ::tcsetattr(fd_, TCSANOW, &mode);
  }
  Utf8LineEditing(const Utf8LineEditing&) = delete;
  Utf8LineEditing& operator=(const Utf8LineEditing&) = delete;

 private:
  int fd_;
  bool set_ = false;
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
  if (IsUtf8(codeset) || codeset == "ANSI_X3.4-1968") return {std::make_unique<Utf8Codec>(), true};
  std::unique_ptr<IconvCodec> iconv = IconvCodec::Open(codeset);
  if (!iconv) return {std::make_unique<Utf8Codec>(), true};
  if (iconv->IsIdentity()) return {std::make_unique<Cp866Codec>(), false};
  return {std::move(iconv), false};
}

std::string LocaleCodeset() {
  std::setlocale(LC_CTYPE, "");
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
        terminal(source, StandardOutput(), errors, *choice.codec, ::isatty(STDOUT_FILENO) == 1) {
    if (choice.utf8) line_editing.emplace(STDIN_FILENO);
  }

  FdSource source;
  FdSink errors;
  CodecChoice choice;
  std::optional<Utf8LineEditing> line_editing;
  Terminal terminal;
};

StandardTerminal::StandardTerminal() : binding_(std::make_unique<Binding>()) {}
StandardTerminal::~StandardTerminal() = default;

Terminal& StandardTerminal::terminal() {
  return binding_->terminal;
}

}  // namespace console
