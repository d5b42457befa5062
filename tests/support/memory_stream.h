// Byte streams in memory, for running a whole dialogue in-process (tests, fuzzing).
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "console/byte_stream.h"

namespace testing_support {

// Delivers a fixed input in reads of at most chunk bytes, as a terminal delivers lines.
class StringSource final : public console::ByteSource {
 public:
  explicit StringSource(std::string_view input, std::size_t chunk = 4096)
      : rest_(input), chunk_(chunk) {}
  std::size_t Read(char* buf, std::size_t size) override {
    const std::size_t n = std::min({size, chunk_, rest_.size()});
    std::memcpy(buf, rest_.data(), n);
    rest_.remove_prefix(n);
    return n;
  }
  std::size_t remaining() const { return rest_.size(); }

 private:
  std::string_view rest_;
  std::size_t chunk_;
};

// Collects everything written.
class StringSink final : public console::ByteSink {
 public:
  bool Write(std::string_view bytes) override {
    text.append(bytes);
    return true;
  }
  std::string text;
};

}  // namespace testing_support
