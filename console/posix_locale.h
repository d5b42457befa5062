// The locale's naming, on POSIX systems, of the terminal's codeset and of the messages' language.
#pragma once

#include <string>

#include "console/terminal.h"

namespace console {

// Sets the character type of the process from the environment (LC_ALL, LC_CTYPE, LANG) and
// returns the codeset of it. A locale that is not installed gives the codeset its name ends with,
// as in ru_RU.KOI8-R or ru_RU.koi8r@mod, since the terminal surely speaks it; a name without one
// gives the C locale's. Throws std::bad_alloc, after the new-handler, when the C library lacks the
// memory to load the locale.
std::string LocaleCodeset();

// Sets the messages of the process from the environment (LC_ALL, LC_MESSAGES, LANG), so that the
// system's reasons come in its language where the C library has that, and returns the language
// of the programs' own messages: Russian when the locale is named so, installed or not, English
// otherwise. Throws std::bad_alloc, after the new-handler, when the C library lacks the memory to
// load the locale.
Language MessagesLanguage();

}  // namespace console
