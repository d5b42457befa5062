// The POSIX binding of the process's terminal: the codec the locale names.
#pragma once

#include <memory>
#include <string>

#include "codec/codec.h"
#include "console/terminal.h"

namespace console {

struct CodecChoice {
  std::unique_ptr<codec::Codec> codec;
  bool utf8;  // the kernel's line editing must then be told about multibyte characters
};

// The codec for a codeset name as nl_langinfo(CODESET) gives it: UTF-8 for UTF-8 and for the
// ASCII of the C locale (today's terminals speak UTF-8 even where no locale is set), text
// unchanged for CP866, iconv for any other codeset it knows, and UTF-8 for the rest. Cannot fail.
CodecChoice CodecForCodeset(const std::string& codeset);

// Sets the character type of the process from the environment (LC_ALL, LC_CTYPE, LANG) and
// returns the codeset of it. A locale that is not installed gives the codeset its name ends with,
// as in ru_RU.KOI8-R or ru_RU.koi8r@mod, since the terminal surely speaks it; a name without one
// gives the C locale's. Throws std::bad_alloc, after the new-handler, when the C library lacks the
// memory to load the locale.
std::string LocaleCodeset();

// Returns the language of the programs' own messages, from the locale the environment names for
// them (LC_ALL, LC_MESSAGES, LANG): Russian when it is named so, installed or not, English
// otherwise; and makes the system's reasons speak it: a Russian locale is set for the messages of
// the process, LANGUAGE unset, so that they come in Russian where the C library has that, and
// any other leaves them the C locale's, English. Throws std::bad_alloc, after the new-handler,
// when the C library lacks the memory to load the locale.
Language MessagesLanguage();

}  // namespace console
