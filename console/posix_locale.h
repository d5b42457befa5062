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

// Returns the language of the programs' own messages, from the locale the environment names for
// them (LC_ALL, LC_MESSAGES, LANG): Russian when it is named so, installed or not, English
// otherwise; and makes the system's reasons speak it: a Russian locale is set for the messages of
// the process, LANGUAGE unset, so that they come in Russian where the C library has that, and
// any other leaves them the C locale's, English. Throws std::bad_alloc, after the new-handler,
// when the C library lacks the memory to load the locale.
Language MessagesLanguage();

}  // namespace console
