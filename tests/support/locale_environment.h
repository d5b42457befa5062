// The locale variables of the programs a test starts, set all at once so that the environment the
// test itself runs in cannot leak into a case.
#pragma once

#include <cstdlib>

namespace testing_support {

// A variable left null is unset.
struct LocaleEnvironment {
  const char* lc_all = nullptr;
  const char* lc_ctype = nullptr;
  const char* lc_messages = nullptr;
  const char* lang = nullptr;
  const char* language = nullptr;  // the C library's list of languages for its messages
};

// Makes the programs started from here see exactly the variables of environment, and the
// locales under locpath; LANGUAGE, which the C library's messages heed before the locale, is
// unset unless environment names it.
inline void UseLocaleEnvironment(const LocaleEnvironment& environment, const char* locpath) {
  const struct {
    const char* name;
    const char* value;
  } variables[] = {
      {"LC_ALL", environment.lc_all},           {"LC_CTYPE", environment.lc_ctype},
      {"LC_MESSAGES", environment.lc_messages}, {"LANG", environment.lang},
      {"LANGUAGE", environment.language},       {"LOCPATH", locpath},
  };
  for (const auto& v : variables) {
    if (v.value != nullptr) {
      ::setenv(v.name, v.value, 1);
    } else {
      ::unsetenv(v.name);
    }
  }
}

}  // namespace testing_support
