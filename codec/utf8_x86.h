// What the x86-64 kernels of the UTF-8 codec share: the tables that compact a block's bytes, the
// classification of a decoding block, and the SSSE3 encoder, which the AVX2 kernel takes too.
// Internal to those kernels.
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

// A kernel's decoding block as the compiler's vector of signed bytes, 16 or 32 of them (signed, as
// the processors compare). The classification below is written once for both widths in its
// operators, which any function may use, where each intrinsic needs its instruction set in the
// function that calls it; inlined into a kernel's block step, it is built for that kernel's set.
template <std::size_t Block>
using ByteVector [[gnu::vector_size(Block)]] = signed char;
// The same unsigned, for sums that wrap.
template <std::size_t Block>
using WrappingByteVector [[gnu::vector_size(Block)]] = unsigned char;

// What each byte of a decoding block is, a byte of the vector each, all ones where it holds.
template <std::size_t Block>
struct DecodeClasses {
  ByteVector<Block> lead;          // 0xD0 or 0xD1
  ByteVector<Block> continuation;  // 0x80-0xBF
  ByteVector<Block> letter;  // a lead whose continuation, the byte after it, makes А-я, Ё or ё
  ByteVector<Block> cp866;   // the CP866 letter in place of each lead, the others as they are
};

// Classifies the bytes v of a block, next being the bytes one further on: each lead's
// continuation. Cannot fail.
template <std::size_t Block>
[[gnu::always_inline]] inline void ClassifyDecoded(const ByteVector<Block>& v,
                                                   const ByteVector<Block>& next,
                                                   DecodeClasses<Block>& c) {
  using Byte = signed char;
  c.lead = (v | 1) == static_cast<Byte>(0xD1);
  // Signed: the continuation bytes 0x80-0xBF are the ones below -64.
  c.continuation = v < static_cast<Byte>(0xC0);
  // After 0xD0 0x90-0xBF (А-п), after 0xD1 0x80-0x8F (р-я), but for Ё (D0 81) and ё (D1 91).
  const ByteVector<Block> d1 = v == static_cast<Byte>(0xD1);
  const ByteVector<Block> from_90 = next > static_cast<Byte>(0x8F);
  const ByteVector<Block> capital_yo = ~d1 & (next == static_cast<Byte>(0x81));
  const ByteVector<Block> small_yo = d1 & (next == static_cast<Byte>(0x91));
  c.letter = (next < static_cast<Byte>(0xC0)) & ((from_90 ^ d1) | capital_yo | small_yo);
  // The continuation less 0x10 after 0xD0, plus 0x60 after 0xD1, which takes ё to 0xF1 too; Ё
  // moves on from 0x71 to 0xF0.
  using Wrapping = WrappingByteVector<Block>;
  const Wrapping offset = 0xF0 + (reinterpret_cast<Wrapping>(d1) & 0x70) +
                          (reinterpret_cast<Wrapping>(capital_yo) & 0x7F);
  const Wrapping letters = reinterpret_cast<Wrapping>(next) + offset;
  c.cp866 = (c.lead & reinterpret_cast<ByteVector<Block>>(letters)) | (~c.lead & v);
}

// Whether a block step takes the block whose masks these are (a bit a byte, the first byte's
// lowest): every byte ASCII, a lead or a continuation, a continuation exactly after each lead,
// carry telling whether the first byte is the continuation of a lead last in the block before,
// and each lead with its continuation a letter. One test of it all, so that a block costs a
// single branch. Cannot fail.
template <std::size_t Block>
constexpr bool TakesDecoded(unsigned top_bits, unsigned leads, unsigned continuations,
                            unsigned letters, unsigned carry) {
  static_assert(Block <= 32, "one bit of an unsigned for each byte");
  constexpr unsigned kAll = Block == 32 ? ~0u : (1u << Block) - 1;
  const unsigned misplaced =
      ((leads | continuations) ^ top_bits) | (continuations ^ (((leads << 1) | carry) & kAll));
  return (misplaced | (leads & ~letters)) == 0;
}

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
