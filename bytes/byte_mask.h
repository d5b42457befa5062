// Which of 16 characters are of a kind, as the bits of a number: a search over text then takes
// 16 characters in one step, and a whole word or line is found from one mask with no branch per
// character. SSE2 where the processor has it; everywhere the loops that say what the masks are,
// which the tests hold them against.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace reg {

// Bit k is set when the character p[k] equals c; reads p[0] to p[15]. Cannot fail.
inline unsigned EqualMaskLoop(const char* p, char c) {
  unsigned mask = 0;
  for (unsigned k = 0; k < 16; ++k) mask |= unsigned{p[k] == c} << k;
  return mask;
}

// Bit k is set when the character p[k], as an unsigned byte, lies from low to high; reads p[0]
// to p[15]. Cannot fail.
inline unsigned RangeMaskLoop(const char* p, unsigned char low, unsigned char high) {
  unsigned mask = 0;
  for (unsigned k = 0; k < 16; ++k) {
    const auto b = static_cast<unsigned char>(p[k]);
    mask |= unsigned{b >= low && b <= high} << k;
  }
  return mask;
}

// EqualMaskLoop's mask. Cannot fail.
inline unsigned EqualMask(const char* p, char c) {
#if defined(__SSE2__)
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8(c))));
#else
  return EqualMaskLoop(p, c);
#endif
}

// RangeMaskLoop's mask. Cannot fail.
inline unsigned RangeMask(const char* p, unsigned char low, unsigned char high) {
#if defined(__SSE2__)
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  // Shifted down by low, the range starts at 0, and the bytes in it are those not above its top.
  const __m128i shifted = _mm_sub_epi8(x, _mm_set1_epi8(static_cast<char>(low)));
  const __m128i top = _mm_set1_epi8(static_cast<char>(high - low));
  return static_cast<unsigned>(
      _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(shifted, top), shifted)));
#else
  return RangeMaskLoop(p, low, high);
#endif
}

}  // namespace reg
