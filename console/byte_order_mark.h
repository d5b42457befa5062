// The UTF-8 byte order mark that some editors and shells put at the start of a text file (EF BB
// BF): at the very start of UTF-8 input it says only that the text is UTF-8, and is dropped.
#pragma once

#include <cstddef>

#include "console/byte_stream.h"

namespace console {

// The bytes of a source without a byte order mark at its very start; a mark anywhere else, and
// the first bytes of one cut short, are passed on as they are.
class ByteOrderMarkDropped final : public ByteSource {
 public:
  explicit ByteOrderMarkDropped(ByteSource& source) : source_(source) {}
  std::size_t Read(char* buf, std::size_t size) override;

 private:
  static constexpr char kMark[] = "\xEF\xBB\xBF";
  static constexpr std::size_t kMarkSize = sizeof kMark - 1;

  // Reads from source_, keeping the reason of a failed read.
  std::size_t ReadSource(char* buf, std::size_t size);

  ByteSource& source_;
  bool looked_ = false;  // whether the start has been looked at
  bool ended_ = false;   // the input ended while the start was being looked at
  char held_[kMarkSize] = {};
  std::size_t held_size_ = 0;   // the first bytes, read to look at them, that are text
  std::size_t held_given_ = 0;  // how many of those have been handed on
};

}  // namespace console
