// Fixed-capacity CP866 text: a length and at most Capacity bytes, never written beyond.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "bytes/small_copy.h"

namespace reg {

template <std::size_t Capacity>
class Text {
  static_assert(Capacity > 0 && Capacity < 256, "the length is kept in one byte");

 public:
  static constexpr std::size_t capacity = Capacity;

  // Keeps the first Capacity characters of s; always inlined, as SmallCopy is. Cannot fail.
  [[gnu::always_inline]] void assign(std::string_view s) {
    size_ = static_cast<unsigned char>(std::min(s.size(), Capacity));
    SmallCopy(bytes_, s.data(), size_);
  }

  // Lets read(dst, capacity) write the text at its storage: read writes at most capacity
  // characters and returns how many, or none, which keeps the text as it was. Returns whether
  // read gave a text. Fails as read does. Always inlined, so that a read inlined into it keeps
  // its caller's state in registers.
  template <class Read>
  [[gnu::always_inline]] bool fill(Read&& read) {
    const auto kept = read(bytes_, Capacity);
    if (kept) size_ = static_cast<unsigned char>(std::min<std::size_t>(*kept, Capacity));
    return kept.has_value();
  }

  std::string_view view() const { return {bytes_, size_}; }
  std::size_t size() const { return size_; }

 private:
  unsigned char size_ = 0;
  char bytes_[Capacity];
};

}  // namespace reg
