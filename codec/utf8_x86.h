// What the x86-64 kernels of the UTF-8 codec share: the tables that compact a block's bytes, and
// the SSSE3 encoder, which the AVX2 kernel takes too. Internal to those kernels.
#pragma once

#if defined(__x86_64__)
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "codec/codec.h"

namespace codec::utf8::x86 {

// Set bits of each byte value, for the advance of a compacted half.
inline constexpr std::array<unsigned char, 256> kCount = [] {
  std::array<unsigned char, 256> counts{};
  for (unsigned m = 0; m < 256; ++m) counts[m] = static_cast<unsigned char>(std::popcount(m));
  return counts;
}();

// By mask: the shuffle that gathers to the front the bytes of an eight-byte half whose bits are
// set, one index a byte, the first in the lowest.
inline constexpr std::array<std::uint64_t, 256> kGather = [] {
  std::array<std::uint64_t, 256> gathers{};
  for (unsigned m = 0; m < 256; ++m) {
    unsigned at = 0;
    for (unsigned k = 0; k < 8; ++k) {
      if (m & (1u << k)) gathers[m] |= std::uint64_t{k} << (8 * at++);
    }
  }
  return gathers;
}();

// A kernel's decoding direction (Kernel::decode) from its block step, which decodes one block of
// Block bytes at in to out, or returns false, as the SSSE3 kernel's DecodeBlock does. A block reads
// the byte after it and stores Block bytes from where its output starts. Decoding never writes
// more bytes than it reads (the kernel's contract: each character it takes is one CP866 byte), so
// a block's output starts at or before its input, and the blocks that start before both limits,
// found once, fit. Inlined, so that the step is inlined into the kernel's own function, which is
// built for its instruction set.
template <std::size_t Block, bool (*DecodeBlock)(const unsigned char*, unsigned&, char*&)>
[[gnu::always_inline]] inline Progress DecodeBlocks(const unsigned char* in, std::size_t n,
                                                    char* out, std::size_t room) {
  const std::size_t stop =
      std::min(n > Block ? n - Block : 0, room >= Block ? room - Block + 1 : 0);
  Progress done;
  char* at = out;
  unsigned carry = 0;
  while (done.read < stop && DecodeBlock(in + done.read, carry, at)) done.read += Block;
  done.read += carry;  // the continuation already decoded with its lead
  done.written = static_cast<std::size_t>(at - out);
  return done;
}

// The SSSE3 kernel's encoding direction (Kernel::encode), in blocks of kEncodeBlock. Only where
// the processor has SSSE3. Cannot fail.
Progress EncodeSsse3(const char* in, std::size_t n, char* out, std::size_t room);
inline constexpr std::size_t kEncodeBlock = 16;

}  // namespace codec::utf8::x86

#endif
