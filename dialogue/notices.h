// The programs' own texts beside the dialogue, in the language of the terminal's messages: the
// diagnostic lines, the usage and the help. The dialogue itself speaks Russian whatever that is.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "codec/codec.h"
#include "console/terminal.h"
#include "core/cp866.h"

namespace dialogue {

// The texts in one language, CP866.
struct Notices {
  std::string_view read_error;        // "program: read error: reason"
  std::string_view write_error;       // "program: write error: reason"
  std::string_view unknown_argument;  // "program: unknown argument: argument"
  std::string_view usage;             // "Usage: program [--help | --version]"
  std::string_view summary;           // what the program is, after the usage line
  std::string_view options;           // the arguments it takes
  std::string_view manual;            // "Manual: ", followed by where it is
  std::string_view manual_pages;      // the man command, before the program's name
  std::string_view readme;            // where the manual is on a system without man
};

namespace detail {

using reg::cp866::FromUtf8;

inline constexpr auto kRussianSummary = FromUtf8(
    "Картотека людей с их знаками зодиака на время одного запуска.\n"
    "Без аргументов программа показывает меню.\n");
inline constexpr auto kRussianOptions =
    FromUtf8("  -h, --help  показать эту справку и выйти\n  --version   показать версию и выйти\n");
inline constexpr auto kRussianReadError = FromUtf8("ошибка чтения");
inline constexpr auto kRussianWriteError = FromUtf8("ошибка записи");
inline constexpr auto kRussianUnknownArgument = FromUtf8("неизвестный аргумент");
inline constexpr auto kRussianUsage = FromUtf8("Использование: ");
inline constexpr auto kRussianManual = FromUtf8("Руководство: ");
inline constexpr auto kRussianReadme = FromUtf8("README.md, который приходит с программой");

// True when every text of notices is there, each member of Notices named: a text left out of a
// table compiles, as empty.
constexpr bool Complete(const Notices& notices) {
  for (const std::string_view text :
       {notices.read_error, notices.write_error, notices.unknown_argument, notices.usage,
        notices.summary, notices.options, notices.manual, notices.manual_pages, notices.readme}) {
    if (text.empty()) return false;
  }
  return true;
}

// In the order of console::Language.
inline constexpr Notices kNotices[] = {
    {.read_error = "read error",
     .write_error = "write error",
     .unknown_argument = "unknown argument",
     .usage = "Usage: ",
     .summary = "Keeps a register of persons with their zodiac signs for one run.\n"
                "It asks in Russian; with no arguments it starts its menu.\n",
     .options = "  -h, --help  show this help and end\n  --version   show the version and end\n",
     .manual = "Manual: ",
     .manual_pages = "man ",
     .readme = "README.md, which comes with the program"},
    {.read_error = kRussianReadError,
     .write_error = kRussianWriteError,
     .unknown_argument = kRussianUnknownArgument,
     .usage = kRussianUsage,
     .summary = kRussianSummary,
     .options = kRussianOptions,
     .manual = kRussianManual,
     .manual_pages = "man -L ru ",
     .readme = kRussianReadme},
};
static_assert(std::ranges::all_of(kNotices, Complete), "every language has every text");
static_assert(static_cast<std::size_t>(console::Language::kRussian) == 1);

}  // namespace detail

// The texts in language. Cannot fail.
inline const Notices& NoticesIn(console::Language language) {
  return detail::kNotices[static_cast<std::size_t>(language)];
}

// Writes "program: message: detail" and a line break to the terminal's error stream: message, in
// CP866, in the terminal's encoding, and detail as it comes (the system's reason, in the locale's
// codeset already; an argument, whose control codes become '?'). What passes the line's 256 bytes
// is dropped. Needs no memory; cannot fail.
inline void Diagnose(console::Terminal& terminal, std::string_view program,
                     std::string_view message, std::string_view detail) {
  char line[256];
  std::size_t n = 0;
  // One byte stays free for the line break.
  constexpr std::size_t kRoom = sizeof line - 1;
  const auto say = [&](std::string_view cp866) {
    while (!cp866.empty() && kRoom - n >= codec::Codec::kLongestEncoding) {
      const codec::Progress p = terminal.out.codec().Encode(cp866, line + n, kRoom - n);
      cp866.remove_prefix(p.read);
      n += p.written;
    }
  };
  say(program), say(": "), say(message), say(": ");
  for (const char c : detail) {
    const auto byte = static_cast<unsigned char>(c);
    if (n < kRoom) line[n++] = byte < 0x20 || byte == 0x7F ? '?' : c;
  }
  line[n++] = '\n';
  terminal.errors.Write({line, n});
}

}  // namespace dialogue
