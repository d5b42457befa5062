// Test data kept in UTF-8, converted to another codeset by the C library, and whether this process
// can convert a codeset at all.
#pragma once

#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace testing_support {

// NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open's failure is (iconv_t)-1 by definition.
inline const iconv_t kIconvFailed = reinterpret_cast<iconv_t>(-1);

// text converted from one codeset to another; none when a character has no place in the second.
inline std::optional<std::string> Recode(std::string_view text, const std::string& from,
                                         const std::string& to) {
  const iconv_t cd = ::iconv_open(to.c_str(), from.c_str());
  if (cd == kIconvFailed) return std::nullopt;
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

// Why a test of codeset cannot run here, or none: iconv in this process cannot convert between it
// and UTF-8. The programs a test starts run under the same emulator and GCONV_PATH, so they lack
// it too: a cross build without the target's iconv modules.
inline std::optional<std::string> CodesetMissing(const std::string& codeset) {
  for (const auto& [to, from] : {std::pair<std::string, std::string>{codeset, "UTF-8"},
                                 std::pair<std::string, std::string>{"UTF-8", codeset}}) {
    const iconv_t cd = ::iconv_open(to.c_str(), from.c_str());
    if (cd == kIconvFailed) {
      return "iconv cannot convert " + codeset + " here: the C library's module for it is missing";
    }
    ::iconv_close(cd);
  }
  return std::nullopt;
}

}  // namespace testing_support
