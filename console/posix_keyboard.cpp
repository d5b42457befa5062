// The POSIX terminal as the line editor needs it.
#include "console/posix_keyboard.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "console/posix_terminal_modes.h"

namespace console {
namespace {

// Terminals that cannot move the cursor, or whose TERM says nothing of how: their lines stay the
// kernel's to edit.
constexpr std::string_view kUnsupported[] = {"dumb", "cons25", "emacs"};

constexpr int kUsualColumns = 80;

}  // namespace

bool EditsLines() {
  struct stat in = {};
  struct stat out = {};
  if (::isatty(STDIN_FILENO) != 1 || ::isatty(STDOUT_FILENO) != 1 ||
      ::fstat(STDIN_FILENO, &in) != 0 || ::fstat(STDOUT_FILENO, &out) != 0 ||
      in.st_rdev != out.st_rdev) {
    return false;
  }
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') return false;
  for (const std::string_view unsupported : kUnsupported) {
    if (unsupported == term) return false;
  }
  return true;
}

CharacterMeasure::Rule MeasureRule(bool utf8) {
  // The C locale, or a locale that is not installed, knows only ASCII.
  const char* loaded = std::setlocale(LC_CTYPE, nullptr);
  const bool own = loaded != nullptr && std::strcmp(loaded, "C") != 0 &&
                   std::strcmp(loaded, "POSIX") != 0 && (!utf8 || MB_CUR_MAX > 1);
  if (own) return CharacterMeasure::Rule::kLocale;
  return utf8 ? CharacterMeasure::Rule::kUtf8 : CharacterMeasure::Rule::kSingleByte;
}

ControlKeys TerminalKeyboard::Take() {
  return TakeEditorModes();
}

void TerminalKeyboard::GiveBack() {
  GiveBackEditorModes();
}

std::size_t TerminalKeyboard::Read(char* buf, std::size_t size, bool& ended) {
  ended = false;
  for (;;) {
    const ssize_t got = ::read(fd_, buf, size);
    if (got > 0) return static_cast<std::size_t>(got);
    const int error = got == 0 ? 0 : errno;
    // A signal: the editor looks whether the screen's size changed or the program was continued.
    if (error == EINTR) return 0;
    if (error == EIO) (void)::raise(SIGHUP);  // cannot fail: a valid signal
    if (error != EAGAIN && error != EWOULDBLOCK) {
      if (error != 0) Fail(std::strerror(error));
      ended = true;
      return 0;
    }
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, -1) < 0 && errno == EINTR) return 0;
  }
}

int TerminalKeyboard::Columns() {
  winsize size = {};
  if (::ioctl(fd_, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return kUsualColumns;
  return size.ws_col;
}

bool TerminalKeyboard::Continued() {
  return ShowAgainDue();
}

}  // namespace console
