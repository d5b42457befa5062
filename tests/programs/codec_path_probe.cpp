// Says whether the UTF-8 codec takes the path named by its argument (a name from the codec's list
// of paths) on this processor, for the tests that run the programs as other processors: status 0
// when it does.
#include <cstdio>
#include <string_view>

#include "codec/utf8_codec.h"
#include "codec/utf8_kernel.h"

int main(int argc, char** argv) {
  const std::string_view path = codec::utf8::NameOf(codec::Utf8Codec().path());
  std::printf("the codec takes the %.*s path\n", static_cast<int>(path.size()), path.data());
  return argc == 2 && path == argv[1] ? 0 : 1;
}
