// CP866 text from the UTF-8 of a test's source, at run time.
#pragma once

#include <string>
#include <string_view>

#include "console/utf8_codec.h"

namespace testing_support {

inline std::string Cp866(std::string_view utf8) {
  console::Utf8Codec codec;
  std::string out(utf8.size() + console::Codec::kMaxPending, '\0');
  std::size_t n = codec.Decode(utf8, out.data());
  n += codec.DecodeEnd(out.data() + n);
  out.resize(n);
  return out;
}

inline std::string Utf8(std::string_view cp866) {
  return console::Encode(console::Utf8Codec(), cp866);
}

}  // namespace testing_support
