// A table row laid out in CP866, where one byte is one column, and then written with a single
// conversion.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "bytes/small_copy.h"
#include "core/text.h"

namespace dialogue {

// Room for the text of one row: the widest row of either table, and the slack that moves of fixed
// size may pass its end by.
struct RowRoom {
  static constexpr std::size_t kCapacity = 160;
  static constexpr std::size_t kSlack = 64;
  char bytes[kCapacity + kSlack];
};

// Lays a row out in a room of its own. The room is kept apart from the Row so that the compiler
// knows the copies into it cannot reach the row's length, and keeps that in a register instead
// of reloading it after every copy.
class Row {
 public:
  explicit Row(RowRoom& room) : bytes_(room.bytes) {}
  // A row over a temporary room would outlive its text.
  explicit Row(RowRoom&& room) = delete;
  Row(const Row&) = delete;
  Row& operator=(const Row&) = delete;

  // Appends text; what would pass the capacity is dropped. Cannot fail.
  Row& Add(std::string_view text) {
    const std::size_t n = std::min(text.size(), kCapacity - size_);
    reg::SmallCopy(bytes_ + size_, text.data(), n);
    size_ += n;
    return *this;
  }
  // Appends one character, unless the row is full. Cannot fail.
  Row& Add(char c) {
    bytes_[size_] = c;
    size_ += size_ < kCapacity ? 1 : 0;
    return *this;
  }
  // Appends a record's field: all its storage is moved at once, a fixed size whatever its length.
  // Cannot fail.
  template <std::size_t N>
  Row& Add(const reg::Text<N>& field) {
    static_assert(N <= kSlack, "the move stays within the row");
    if (size_ + field.size() > kCapacity) return Add(field.view());
    std::memcpy(bytes_ + size_, field.view().data(), N);
    size_ += field.size();
    return *this;
  }
  // Appends count spaces, as far as the capacity allows. Cannot fail.
  Row& Spaces(std::size_t count) {
    const std::size_t n = std::min(count, kCapacity - size_);
    if (n <= kSlack) {
      std::memcpy(bytes_ + size_, kSpaceRun, kSlack);
    } else {
      std::memset(bytes_ + size_, ' ', n);
    }
    size_ += n;
    return *this;
  }
  // Appends spaces up to width characters in all; none when the row is that wide already.
  Row& PadTo(std::size_t width) { return Spaces(width > size_ ? width - size_ : 0); }
  // text right-aligned in a field of width columns; a text as wide or wider stands alone.
  Row& Right(std::string_view text, std::size_t width) {
    return Spaces(width > text.size() ? width - text.size() : 0).Add(text);
  }
  // A record's field right-aligned in a field of width columns.
  template <std::size_t N>
  Row& Right(const reg::Text<N>& field, std::size_t width) {
    return Spaces(width > field.size() ? width - field.size() : 0).Add(field);
  }

  std::string_view view() const { return {bytes_, size_}; }

 private:
  static constexpr std::size_t kCapacity = RowRoom::kCapacity;
  static constexpr std::size_t kSlack = RowRoom::kSlack;
  // Spaces come from a run as long as the slack.
  static constexpr char kSpaceRun[kSlack + 1] =
      "                                                                ";

  char* bytes_;
  std::size_t size_ = 0;
};

}  // namespace dialogue
