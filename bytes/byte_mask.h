// Which of 16 characters are of a kind, as the bits of a number: a search over text then takes
// 16 characters in one step, and a whole word or line is found from one mask with no branch per
// character. Two paths that give the same bits: the plain loops, which say what the masks are and
// which every build compiles, and SSE2 where the build may use it. The programs take the fastest
// path the build has; the tests hold every path to known masks and to each other.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace reg {

enum class MaskPath { kLoop, kSse2 };

// Whether this build may use path's instructions. Cannot fail.
constexpr bool BuildHas(MaskPath path) {
#if defined(__SSE2__)
  return path == MaskPath::kLoop || path == MaskPath::kSse2;
#else
  return path == MaskPath::kLoop;
#endif
}

// The path the programs take: SSE2 where the build has it.
inline constexpr MaskPath kMaskPath = BuildHas(MaskPath::kSse2) ? MaskPath::kSse2 : MaskPath::kLoop;

// Bit k is set when the character p[k] equals c; reads p[0] to p[15]. Cannot fail.
template <MaskPath path = kMaskPath>
inline unsigned EqualMask(const char* p, char c) {
  static_assert(BuildHas(path), "a mask path this build lacks");
  if constexpr (path == MaskPath::kLoop) {
    unsigned mask = 0;
    for (unsigned k = 0; k < 16; ++k) mask |= unsigned{p[k] == c} << k;
    return mask;
  } else {
#if defined(__SSE2__)
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8(c))));
#endif
  }
}

// Bit k is set when the character p[k], as an unsigned byte, lies from low to high; reads p[0]
// to p[15]. Cannot fail.
template <MaskPath path = kMaskPath>
inline unsigned RangeMask(const char* p, unsigned char low, unsigned char high) {
  static_assert(BuildHas(path), "a mask path this build lacks");
  if constexpr (path == MaskPath::kLoop) {
    unsigned mask = 0;
    for (unsigned k = 0; k < 16; ++k) {
      const auto b = static_cast<unsigned char>(p[k]);
      mask |= unsigned{b >= low && b <= high} << k;
    }
    return mask;
  } else {
#if defined(__SSE2__)
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // Shifted down by low, the range starts at 0, and the bytes in it are those not above its top.
    const __m128i shifted = _mm_sub_epi8(x, _mm_set1_epi8(static_cast<char>(low)));
    const __m128i top = _mm_set1_epi8(static_cast<char>(high - low));
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(shifted, top), shifted)));
#endif
  }
}

}  // namespace reg
