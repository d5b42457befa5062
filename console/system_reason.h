// The Windows system's message for an error, for the diagnostic line of a failed read or write.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdio>
#include <string_view>

#include "console/terminal.h"

namespace console {

// The message in the language of the programs' own messages where the system has that language
// (in English otherwise, as strerror gives it, or in the system's own), in the code page the
// diagnostic line is written in; otherwise the error's number. Needs no memory.
class SystemReason {
 public:
  // The language and the code page of the reasons from then on: English and UTF-8 until then.
  // Cannot fail.
  static void Speak(Language language, UINT code_page) {
    language_ = language;
    code_page_ = code_page;
  }

  explicit SystemReason(DWORD error) {
    wchar_t units[kLength];
    DWORD n = 0;
    for (const LANGID asked :
         {language_ == Language::kRussian ? MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT)
                                          : MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
          MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
          MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL)}) {
      n = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                           error, asked, units, static_cast<DWORD>(kLength), nullptr);
      if (n != 0) break;
    }
    // The messages end with a full stop and a line break.
    while (n != 0 && (units[n - 1] == L'\r' || units[n - 1] == L'\n' || units[n - 1] == L'.')) {
      --n;
    }
    // What a stream could not keep is dropped, in whole characters.
    int length = 0;
    while (n != 0 && (length = ::WideCharToMultiByte(code_page_, 0, units, static_cast<int>(n),
                                                     text_, static_cast<int>(sizeof text_ - 1),
                                                     nullptr, nullptr)) <= 0) {
      --n;
    }
    if (length <= 0) length = std::snprintf(text_, sizeof text_, "error %lu", error);
    length_ = static_cast<std::size_t>(length);
  }
  std::string_view text() const { return {text_, length_}; }

 private:
  static constexpr std::size_t kLength = 128;  // a stream keeps one byte less of its failure
  static inline Language language_ = Language::kEnglish;
  static inline UINT code_page_ = CP_UTF8;

  char text_[kLength];
  std::size_t length_;
};

}  // namespace console
