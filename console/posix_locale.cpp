// The locale's naming, on POSIX systems, of the terminal's codeset and of the messages' language.
#include "console/posix_locale.h"

#include <langinfo.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <string_view>

#include "core/lack_of_memory.h"

namespace console {
namespace {

// The locale the environment names for a category, as setlocale reads it: the first of LC_ALL,
// the category's own variable and LANG that is set and not empty; empty when none is.
std::string_view NamedLocale(const char* category_variable) {
  for (const char* variable : {"LC_ALL", category_variable, "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

// The codeset of a locale's name: language[_territory][.codeset][@modifier].
std::string_view CodesetOfName(std::string_view name) {
  const std::size_t dot = name.find('.');
  if (dot == name.npos) return {};
  name.remove_prefix(dot + 1);
  return name.substr(0, name.find('@'));
}

// ru, ru_RU, ru_UA.KOI8-U and so on.
bool IsRussian(std::string_view name) {
  return name.starts_with("ru") &&
         (name.size() == 2 || std::string_view("_.@").find(name[2]) != std::string_view::npos);
}

}  // namespace

std::string LocaleCodeset() {
  // A locale that could not be loaded for lack of memory must not pass for one that is not
  // installed.
  errno = 0;
  if (std::setlocale(LC_CTYPE, "") == nullptr) {
    if (errno == ENOMEM) reg::LackOfMemory();
    // Not installed: the terminal surely speaks the codeset of the locale's name. (glibc loses a
    // locale to a lack of memory while loading it without saying so, and that takes this way too.)
    const std::string_view named = CodesetOfName(NamedLocale("LC_CTYPE"));
    if (!named.empty()) return std::string(named);
  }
  return ::nl_langinfo(CODESET);
}

Language MessagesLanguage() {
  // The messages stay the C locale's, English, where the programs speak English: the system's
  // reason then speaks the language of the line it ends.
  if (!IsRussian(NamedLocale("LC_MESSAGES"))) return Language::kEnglish;
  // The C library would take its reasons from the languages LANGUAGE lists before the locale's.
  ::unsetenv("LANGUAGE");
  errno = 0;
  if (std::setlocale(LC_MESSAGES, "") == nullptr && errno == ENOMEM) reg::LackOfMemory();
  return Language::kRussian;
}

}  // namespace console
