// Input without the UTF-8 byte order mark at its start.
#include "console/byte_order_mark.h"

#include <algorithm>
#include <cstring>

namespace console {

std::size_t ByteOrderMarkDropped::ReadSource(char* buf, std::size_t size) {
  const std::size_t got = source_.Read(buf, size);
  if (got == 0 && source_.failure() != nullptr) Fail(source_.failure());
  return got;
}

std::size_t ByteOrderMarkDropped::Read(char* buf, std::size_t size) {
  // The start is read into held_ until it is the whole mark, which is dropped, or is not its
  // beginning, and then handed on; a read may bring the mark one byte at a time.
  while (!looked_) {
    const std::size_t got = ReadSource(held_ + held_size_, kMarkSize - held_size_);
    held_size_ += got;
    if (got == 0) {
      looked_ = ended_ = true;
    } else if (std::memcmp(held_, kMark, held_size_) != 0) {
      looked_ = true;
    } else if (held_size_ == kMarkSize) {
      looked_ = true;
      held_size_ = 0;
    }
  }
  if (held_given_ < held_size_) {
    const std::size_t n = std::min(size, held_size_ - held_given_);
    std::memcpy(buf, held_ + held_given_, n);
    held_given_ += n;
    return n;
  }
  // A source that ended is not read again: on a terminal, that would wait for another end.
  return ended_ ? 0 : ReadSource(buf, size);
}

}  // namespace console
