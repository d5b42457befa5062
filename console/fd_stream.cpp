// Byte streams over POSIX file descriptors.
#include "console/fd_stream.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace console {

std::size_t FdSource::Read(char* buf, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(fd_, buf, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      // A signal may cut this wait short; poll's result can go unread because the next read
      // reports EAGAIN again and comes back here.
      pollfd p{fd_, POLLIN, 0};
      ::poll(&p, 1, -1);
      continue;
    }
    return 0;
  }
}

bool FdSink::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd_, bytes.data(), bytes.size());
    if (put >= 0) {
      // After a short write only the rest goes round again: 10 bytes with 4 taken leave 6.
      bytes.remove_prefix(static_cast<std::size_t>(put));
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      pollfd p{fd_, POLLOUT, 0};
      ::poll(&p, 1, -1);
    } else if (errno != EINTR) {
      // Bytes written before the error stay written.
      return false;
    }
  }
  return true;
}

}  // namespace console
