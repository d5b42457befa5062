// Says whether the UTF-8 codec takes the path named by its argument ("scalar" or "ssse3") on this
// processor, for the tests that run the programs as other processors: status 0 when it does.
#include <cstdio>
#include <string_view>

#include "console/utf8_codec.h"

int main(int argc, char** argv) {
  const std::string_view path =
      console::Utf8Codec().path() == console::utf8::Path::kSsse3 ? "ssse3" : "scalar";
  std::printf("the codec takes the %.*s path\n", static_cast<int>(path.size()), path.data());
  return argc == 2 && path == argv[1] ? 0 : 1;
}
