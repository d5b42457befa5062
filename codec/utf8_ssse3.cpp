// The SSSE3 kernel of the UTF-8 codec, for the text of names and dates, where ASCII and Cyrillic
// change every few bytes: each block of 16 is classified, converted and compacted without a
// branch per character. Compiled for any x86-64 and chosen at run time.
#include "codec/utf8_kernel.h"
#include "codec/utf8_x86.h"

#if defined(__x86_64__)
#include <immintrin.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "core/cp866.h"

namespace codec::utf8 {
namespace {

using x86::kCount;
using x86::kGather;
constexpr std::size_t kBlock = x86::kEncodeBlock;
using Vector = x86::ByteVector<kBlock>;

// The characters the encoding block converts with its arithmetic: ASCII, А-п, р-я, Ё and ё.
constexpr bool IsConverted(unsigned char b) {
  return b < 0xB0 || (b >= 0xE0 && b <= 0xF1);
}

// Which bytes the encoding block takes, as two tables looked up by a byte's nibbles: the entry of
// the high nibble has one bit for the set of low nibbles it takes, and the entry of each low
// nibble the bits of every set it belongs to, so that a byte is taken when the two share a bit.
struct alignas(16) NibbleTables {
  unsigned char by_high[16];
  unsigned char by_low[16];
};

constexpr NibbleTables MakeTaken() {
  NibbleTables t{};
  unsigned sets[8] = {};
  unsigned count = 0;
  for (unsigned high = 0; high < 16; ++high) {
    unsigned lows = 0;
    for (unsigned low = 0; low < 16; ++low) {
      const auto b = static_cast<unsigned char>(high << 4 | low);
      if (reg::cp866::IsShownAsItself(b) && IsConverted(b)) lows |= 1u << low;
    }
    if (lows == 0) continue;
    unsigned k = 0;
    while (k < count && sets[k] != lows) ++k;
    if (k == count) {
      if (count == 8) throw "more sets of low nibbles than bits";
      sets[count++] = lows;
    }
    t.by_high[high] = static_cast<unsigned char>(1u << k);
    for (unsigned low = 0; low < 16; ++low) {
      if (lows & (1u << low)) t.by_low[low] |= static_cast<unsigned char>(1u << k);
    }
  }
  return t;
}
constexpr NibbleTables kTaken = MakeTaken();

// By mask of letters among eight characters laid out as (lead, continuation) pairs: the shuffle
// that keeps both bytes of a letter and only the second of an ASCII character.
struct alignas(16) Shuffle {
  unsigned char index[16];
};
constexpr std::array<Shuffle, 256> MakeExpansions() {
  std::array<Shuffle, 256> expansions{};
  for (unsigned m = 0; m < 256; ++m) {
    unsigned at = 0;
    for (unsigned k = 0; k < 8; ++k) {
      if (m & (1u << k)) expansions[m].index[at++] = static_cast<unsigned char>(2 * k);
      expansions[m].index[at++] = static_cast<unsigned char>(2 * k + 1);
    }
    while (at < 16) expansions[m].index[at++] = 0x80;  // a zero, never counted
  }
  return expansions;
}
constexpr std::array<Shuffle, 256> kExpand = MakeExpansions();

// The steps of a block are always inlined into the kernel's loops (DecodeBlock through
// x86::DecodeBlocks): with _FORTIFY_SOURCE and _GLIBCXX_ASSERTIONS they look too big to the
// inliner, which left each block a call.

// Sixteen copies of b.
[[gnu::target("ssse3"), gnu::always_inline]] inline __m128i Bytes(unsigned char b) {
  return _mm_set1_epi8(static_cast<char>(b));
}

// The top bit of each byte of v, the first byte's lowest. Sixteen bits, as the compiler then
// knows: a byte of the mask indexes a table of 256 without a bounds check.
[[gnu::target("ssse3"), gnu::always_inline]] inline unsigned Mask(__m128i v) {
  return static_cast<std::uint16_t>(_mm_movemask_epi8(v));
}

// The top bit of each byte of one of a block's classes.
[[gnu::target("ssse3"), gnu::always_inline]] inline unsigned Mask(const Vector& v) {
  return Mask(reinterpret_cast<__m128i>(v));
}

// Stores the bytes of v whose bits are set in the eight-bit mask, in order, and eight bytes in
// all; returns how many count.
[[gnu::target("ssse3"), gnu::always_inline]] inline unsigned StoreGathered(char* out, __m128i v,
                                                                           unsigned mask) {
  const __m128i gather = _mm_cvtsi64_si128(static_cast<long long>(kGather[mask]));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(v, gather));
  return kCount[mask];
}

// Decodes one block at in to out when it is all ASCII and Cyrillic letters, carry telling whether
// its first byte is the continuation of a lead last in the block before; false when the block is
// not one the step takes. Reads the byte after the block, the continuation of a lead last in it.
// Each block starts kBlock bytes after the one before, whatever is in it, so that the next load
// need not wait for this one's bytes.
[[gnu::target("ssse3")]] inline bool DecodeBlock(const unsigned char* in, unsigned& carry,
                                                 char*& out) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
  if (Mask(v) == 0) {  // ASCII is itself; rare amid names, so the branch is foreseen
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
    out += kBlock;
    return true;
  }
  x86::DecodeClasses<kBlock> c;
  x86::ClassifyDecoded<kBlock>(
      reinterpret_cast<Vector>(v),
      reinterpret_cast<Vector>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 1))), c);
  const unsigned leads = Mask(c.lead);
  const unsigned continuations = Mask(c.continuation);
  if (!x86::TakesDecoded<kBlock>(Mask(v), leads, continuations, Mask(c.letter), carry)) {
    return false;
  }
  const auto cp866 = reinterpret_cast<__m128i>(c.cp866);

  // Everything but the continuations, half by half.
  const unsigned kept = ~continuations & 0xFFFF;
  out += StoreGathered(out, cp866, kept & 0xFF);
  out += StoreGathered(out, _mm_srli_si128(cp866, 8), kept >> 8);
  carry = leads >> 15;
  return true;
}

// Stores the UTF-8 of eight characters given as (lead, continuation) pairs, with the mask of
// those that are letters; returns its length.
[[gnu::target("ssse3"), gnu::always_inline]] inline unsigned StoreExpanded(char* out, __m128i pairs,
                                                                           unsigned letters) {
  const __m128i expand = _mm_load_si128(reinterpret_cast<const __m128i*>(kExpand[letters].index));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(pairs, expand));
  return 8 + kCount[letters];
}

// Encodes one block at in to out when every character is one the screen shows as itself and is
// ASCII or a letter, all but the first skip characters, whose UTF-8 ends at out already and is
// written again as it is; false when the block is not one the step takes.
[[gnu::target("ssse3"), gnu::always_inline]] inline bool EncodeBlock(const char* in, unsigned skip,
                                                                     char*& out) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
  // Which bytes the block takes, looked up by both nibbles.
  const __m128i high = _mm_and_si128(_mm_srli_epi16(v, 4), Bytes(0x0F));
  const __m128i low = _mm_and_si128(v, Bytes(0x0F));
  const __m128i by_high = _mm_load_si128(reinterpret_cast<const __m128i*>(kTaken.by_high));
  const __m128i by_low = _mm_load_si128(reinterpret_cast<const __m128i*>(kTaken.by_low));
  const __m128i taken =
      _mm_and_si128(_mm_shuffle_epi8(by_high, high), _mm_shuffle_epi8(by_low, low));
  if (Mask(_mm_cmpeq_epi8(taken, _mm_setzero_si128())) != 0) return false;

  const unsigned letters = Mask(v);
  if (letters == 0) {  // ASCII is itself
    out -= skip;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
    out += kBlock;
    return true;
  }

  // By high nibble: А-п (0x8-0xA) are D0 followed by the byte plus 0x10, р-я and ё (0xE-0xF) D1
  // followed by the byte less 0x60; ASCII is itself, its lead left out below.
  const __m128i leads =
      _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, '\xD0', '\xD0', '\xD0', 0, 0, 0, '\xD1', '\xD1');
  const __m128i offsets =
      _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0x10, 0x10, 0x10, 0, 0, 0, -0x60, -0x60);
  __m128i lead = _mm_shuffle_epi8(leads, high);
  __m128i continuation = _mm_add_epi8(v, _mm_shuffle_epi8(offsets, high));
  // Ё (0xF0) is D0 81, not the D1 90 of its neighbours.
  const __m128i capital_yo = _mm_cmpeq_epi8(v, Bytes(0xF0));
  lead = _mm_xor_si128(lead, _mm_and_si128(capital_yo, Bytes(0x01)));
  continuation = _mm_xor_si128(continuation, _mm_and_si128(capital_yo, Bytes(0x11)));

  const unsigned skipped = letters & ((1u << skip) - 1);
  out -= skip + kCount[skipped & 0xFF] + kCount[skipped >> 8];
  out += StoreExpanded(out, _mm_unpacklo_epi8(lead, continuation), letters & 0xFF);
  out += StoreExpanded(out, _mm_unpackhi_epi8(lead, continuation), letters >> 8);
  return true;
}

[[gnu::target("ssse3")]] Progress Decode(const unsigned char* in, std::size_t n, char* out,
                                         std::size_t room) {
  return x86::DecodeBlocks<kBlock, DecodeBlock>(in, n, out, room);
}

// Code built for SSSE3 may use SSE3 too; SSE2 is in every x86-64.
bool Supported() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("sse3") && __builtin_cpu_supports("ssse3");
}

}  // namespace

[[gnu::target("ssse3")]] Progress x86::EncodeSsse3(const char* in, std::size_t n, char* out,
                                                   std::size_t room) {
  // A block writes 32 bytes at most from where it starts, two for each character it reads.
  const auto fits = [&](std::size_t read) { return 2 * read + 2 * kBlock <= room; };
  Progress done;
  char* at = out;
  while (n - done.read >= kBlock && fits(done.read) && EncodeBlock(in + done.read, 0, at)) {
    done.read += kBlock;
  }
  // The last few characters of a run that went to the end, as the block that ends with them.
  if (done.read != n && n - done.read < kBlock && done.read != 0 && fits(done.read) &&
      EncodeBlock(in + n - kBlock, static_cast<unsigned>(kBlock - (n - done.read)), at)) {
    done.read = n;
  }
  done.written = static_cast<std::size_t>(at - out);
  return done;
}

extern const Kernel kSsse3Kernel = {Decode, kBlock, x86::EncodeSsse3, kBlock, Supported};

}  // namespace codec::utf8

#endif
