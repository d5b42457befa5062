// The Windows system's message for an error, for the diagnostic line of a failed read or write.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdio>
#include <string_view>

namespace console {

// The message in English, as strerror gives it, where the system has that language, otherwise
// the error's number. Needs no memory.
class SystemReason {
 public:
  explicit SystemReason(DWORD error) {
    DWORD n = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                               error, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), text_,
                               sizeof text_, nullptr);
    // The messages end with a full stop and a line break.
    while (n != 0 && (text_[n - 1] == '\r' || text_[n - 1] == '\n' || text_[n - 1] == '.')) --n;
    if (n == 0) n = static_cast<DWORD>(std::snprintf(text_, sizeof text_, "error %lu", error));
    length_ = n;
  }
  std::string_view text() const { return {text_, length_}; }

 private:
  char text_[128];
  std::size_t length_;
};

}  // namespace console
