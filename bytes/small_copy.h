// Copies of a few bytes whose count is known only at run time. The compiler turns such a memcpy
// into a library call or a rep movsb, each of which costs more than a short copy itself; moves of
// fixed sizes, the last one overlapping, cost a few instructions.
#pragma once

#include <cstddef>
#include <cstring>

namespace reg {

// Copies n bytes from src to dst, which do not overlap; reads and writes nothing beyond them.
// Meant for counts up to a few hundred. Always inlined: with _FORTIFY_SOURCE its checked moves
// look too big to the inliner, which left it a call of its own. Cannot fail.
[[gnu::always_inline]] inline void SmallCopy(char* dst, const char* src, std::size_t n) {
  if (n >= 16) {
    for (; n > 16; n -= 16, dst += 16, src += 16) std::memcpy(dst, src, 16);
    std::memcpy(dst + n - 16, src + n - 16, 16);
  } else if (n >= 8) {
    std::memcpy(dst, src, 8);
    std::memcpy(dst + n - 8, src + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(dst, src, 4);
    std::memcpy(dst + n - 4, src + n - 4, 4);
  } else if (n != 0) {
    dst[0] = src[0];
    dst[n / 2] = src[n / 2];
    dst[n - 1] = src[n - 1];
  }
}

}  // namespace reg
