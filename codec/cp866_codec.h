// A terminal that speaks CP866 itself: text passes unchanged both ways.
#pragma once

#include <algorithm>
#include <cstring>

#include "codec/codec.h"
#include "core/cp866.h"

namespace codec {

class Cp866Codec final : public Codec {
 public:
  // CP866's only code for a control character is the control code itself, so it becomes '?'.
  Progress Encode(std::string_view cp866, char* dst, std::size_t room) const override {
    const std::size_t n = std::min(cp866.size(), room);
    for (std::size_t i = 0; i < n; ++i) {
      const char c = cp866[i];
      dst[i] = reg::cp866::IsShownAsItself(static_cast<unsigned char>(c))
                   ? c
                   : static_cast<char>(reg::cp866::kReplacement);
    }
    return {n, n};
  }
  Progress Decode(std::string_view bytes, char* dst, std::size_t room) override {
    const std::size_t n = std::min(bytes.size(), room);
    if (n != 0) std::memcpy(dst, bytes.data(), n);
    return {n, n};
  }
  // Every byte is a whole character, so nothing is ever pending.
  std::size_t DecodeEnd(char*, std::size_t) override { return 0; }
};

}  // namespace codec
