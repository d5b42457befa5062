// The terminal's own line editing for UTF-8.
#include "console/utf8_line_editing.h"

#include <termios.h>

namespace console {

Utf8LineEditing::Utf8LineEditing(int fd) : fd_(fd) {
  termios mode;
  if (::tcgetattr(fd_, &mode) != 0 || (mode.c_iflag & IUTF8) != 0) return;
  mode.c_iflag |= IUTF8;
  set_ = ::tcsetattr(fd_, TCSANOW, &mode) == 0;
}

Utf8LineEditing::~Utf8LineEditing() {
  termios mode;
  if (!set_ || ::tcgetattr(fd_, &mode) != 0) return;
  // Only the flag changes back: whatever else was changed meanwhile is not this program's.
  mode.c_iflag &= ~tcflag_t{IUTF8};
  ::tcsetattr(fd_, TCSANOW, &mode);
}

}  // namespace console
