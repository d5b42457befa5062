// CP866 text from and to the UTF-8 of a test's source at run time, on core's code table alone.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/cp866.h"

namespace testing_support {

// The CP866 bytes of valid UTF-8 text; a character CP866 lacks becomes cp866::kReplacement.
// Cannot fail.
inline std::string Cp866(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    char32_t cp = len == 1 ? lead : lead & (0x7F >> len);
    for (std::size_t k = 1; k < len && i + k < utf8.size(); ++k) {
      cp = cp << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    out += static_cast<char>(reg::cp866::FromUnicode(cp));
    i += len;
  }
  return out;
}

// The UTF-8 of CP866 text; every CP866 character lies below U+10000. Cannot fail.
inline std::string Utf8(std::string_view cp866) {
  std::string out;
  for (const char c : cp866) {
    const char32_t cp = reg::cp866::ToUnicode(static_cast<unsigned char>(c));
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | cp >> 6);
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | cp >> 12);
      out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

}  // namespace testing_support
