// Test data kept in UTF-8, converted to another codeset by the C library.
#pragma once

#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

namespace testing_support {

// text converted from one codeset to another; none when a character has no place in the second.
inline std::optional<std::string> Recode(std::string_view text, const std::string& from,
                                         const std::string& to) {
  const iconv_t cd = ::iconv_open(to.c_str(), from.c_str());
  // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open's failure is (iconv_t)-1 by definition.
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out(text.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(text.data());
  std::size_t in_left = text.size();
  char* put = out.data();
  std::size_t out_left = out.size();
  const bool whole = ::iconv(cd, &in, &in_left, &put, &out_left) != static_cast<std::size_t>(-1) &&
                     ::iconv(cd, nullptr, nullptr, &put, &out_left) != static_cast<std::size_t>(-1);
  ::iconv_close(cd);
  if (!whole) return std::nullopt;
  out.resize(out.size() - out_left);
  return out;
}

}  // namespace testing_support
