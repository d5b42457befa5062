// A table row laid out in CP866, where one byte is one column, and then written with a single
// conversion.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace dialogue {

class Row {
 public:
  // Appends text; what would pass the capacity is dropped. Cannot fail.
  Row& Add(std::string_view text) {
    const std::size_t n = std::min(text.size(), kCapacity - size_);
    if (n != 0) std::memcpy(bytes_ + size_, text.data(), n);
    size_ += n;
    return *this;
  }
  // Appends count spaces, as far as the capacity allows. Cannot fail.
  Row& Spaces(std::size_t count) {
    const std::size_t n = std::min(count, kCapacity - size_);
    std::memset(bytes_ + size_, ' ', n);
    size_ += n;
    return *this;
  }
  // Appends spaces up to width characters in all; none when the row is that wide already.
  Row& PadTo(std::size_t width) { return Spaces(width > size_ ? width - size_ : 0); }
  // text right-aligned in a field of width columns; a text as wide or wider stands alone.
  Row& Right(std::string_view text, std::size_t width) {
    return Spaces(width > text.size() ? width - text.size() : 0).Add(text);
  }

  std::string_view view() const { return {bytes_, size_}; }

 private:
  static constexpr std::size_t kCapacity = 160;  // the widest row of either table, and room

  char bytes_[kCapacity];
  std::size_t size_ = 0;
};

}  // namespace dialogue
