// A terminal that speaks CP866 itself: text passes unchanged both ways.
#pragma once

#include <cstring>

#include "console/codec.h"

namespace console {

class Cp866Codec final : public Codec {
 public:
  std::size_t MaxEncodedLength() const override { return 1; }
  std::size_t Encode(std::string_view cp866, char* dst) const override { return Copy(cp866, dst); }
  std::size_t Decode(std::string_view bytes, char* dst) override { return Copy(bytes, dst); }
  // Every byte is a whole character, so nothing is ever pending.
  std::size_t DecodeEnd(char*) override { return 0; }

 private:
  static std::size_t Copy(std::string_view text, char* dst) {
    if (!text.empty()) std::memcpy(dst, text.data(), text.size());
    return text.size();
  }
};

}  // namespace console
