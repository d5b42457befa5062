// Tests which codec each code page gets: for each case, the code page the choice says it speaks
// and "Ёж░" and a line feed as its codec writes them. Names each case that fails and ends with
// status 1; otherwise status 0.
#include <cstdio>
#include <iterator>
#include <string>

#include "codec/code_page_choice.h"

namespace {

struct Case {
  unsigned code_page;
  unsigned spoken;       // the code page the choice reports
  const char* expected;  // "Ёж░\n" as its codec writes it
};

constexpr Case kCases[] = {
    {866, 866, "\xF0\xA6\xB0\n"},                      // unchanged
    {65001, 65001, "\xD0\x81\xD0\xB6\xE2\x96\x91\n"},  // UTF-8
    {1251, 1251, "\xA8\xE6?\n"},                       // the system's conversion
    {20866, 20866, "\xB3\xD6\x90\n"},                  // KOI8-R
    {1200, 65001, "\xD0\x81\xD0\xB6\xE2\x96\x91\n"},   // UTF-16 does not keep ASCII as is
    {12345, 65001, "\xD0\x81\xD0\xB6\xE2\x96\x91\n"},  // no such code page
};

}  // namespace

int main() {
  const std::string cp866 = "\xF0\xA6\xB0\n";  // Ёж░ in CP866
  int failed = 0;
  for (const Case& c : kCases) {
    const codec::CodePageChoice choice = codec::CodecForCodePage(c.code_page);
    const std::string bytes = codec::Encode(*choice.codec, cp866);
    if (choice.code_page == c.spoken && bytes == c.expected) continue;
    ++failed;
    std::printf("code page %u: speaks %u, writes", c.code_page, choice.code_page);
    for (const char b : bytes) std::printf(" %02X", static_cast<unsigned char>(b));
    std::printf("; expected %u\n", c.spoken);
  }
  std::printf("%zu code pages: %d failed\n", std::size(kCases), failed);
  return failed == 0 ? 0 : 1;
}
