// Test-case names for the name generators of parameterised tests, made from the cases' texts.
#pragma once

#include <string>
#include <string_view>

namespace testing_support {

// text with every character but an ASCII letter or digit made '_', as a test name must be.
// Cannot fail.
inline std::string CaseName(std::string_view text) {
  std::string name;
  for (const char c : text) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    name += alnum ? c : '_';
  }
  return name;
}

}  // namespace testing_support
