// The bytes of a file, for tests that keep their data in files beside them.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

// The whole file as it is on disk; empty when it cannot be read.
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace testing_support
