// A terminal that speaks CP866 itself: text passes unchanged both ways.
#pragma once

#include <cstring>

#include "console/codec.h"
#include "core/cp866.h"

namespace console {

class Cp866Codec final : public Codec {
 public:
  std::size_t MaxEncodedLength() const override { return 1; }
  // CP866's only code for a control character is the control code itself, so it becomes '?'.
  std::size_t Encode(std::string_view cp866, char* dst) const override {
    for (const char c : cp866) {
      *dst++ = reg::cp866::IsShownAsItself(static_cast<unsigned char>(c))
                   ? c
                   : static_cast<char>(reg::cp866::kReplacement);
    }
    return cp866.size();
  }
  std::size_t Decode(std::string_view bytes, char* dst) override {
    if (!bytes.empty()) std::memcpy(dst, bytes.data(), bytes.size());
    return bytes.size();
  }
  // Every byte is a whole character, so nothing is ever pending.
  std::size_t DecodeEnd(char*) override { return 0; }
};

}  // namespace console
