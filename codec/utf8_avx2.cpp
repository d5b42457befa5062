// The AVX2 kernel of the UTF-8 codec: decoding classifies and converts 32 bytes a block as the
// SSSE3 kernel does 16, with the classification the two share, and compacts them its own way;
// encoding is the SSSE3 kernel's, since a listing's rows are too short for 32-byte blocks to pay.
// Compiled for any x86-64 and chosen at run time.
#include "codec/utf8_kernel.h"
#include "codec/utf8_x86.h"

#if defined(__x86_64__)
#include <immintrin.h>

#include <algorithm>

namespace codec::utf8 {
namespace {

using x86::kCount;
using x86::kGather;
constexpr std::size_t kBlock = 32;
using Vector = x86::ByteVector<kBlock>;

// The steps of a block are always inlined, as the SSSE3 kernel's are.

// The top bit of each byte of v, the first byte's lowest.
[[gnu::target("avx2"), gnu::always_inline]] inline unsigned Mask(__m256i v) {
  return static_cast<unsigned>(_mm256_movemask_epi8(v));
}

// The top bit of each byte of one of a block's classes.
[[gnu::target("avx2"), gnu::always_inline]] inline unsigned Mask(const Vector& v) {
  return Mask(reinterpret_cast<__m256i>(v));
}

// Decodes one block at in to out as the SSSE3 kernel's DecodeBlock does, 32 bytes instead of 16;
// reads the byte after the block too, and writes 32 bytes at most.
[[gnu::target("avx2")]] inline bool DecodeBlock(const unsigned char* in, unsigned& carry,
                                                char*& out) {
  const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in));
  if (Mask(v) == 0) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), v);
    out += kBlock;
    return true;
  }
  x86::DecodeClasses<kBlock> c;
  x86::ClassifyDecoded<kBlock>(
      reinterpret_cast<Vector>(v),
      reinterpret_cast<Vector>(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 1))), c);
  const unsigned leads = Mask(c.lead);
  const unsigned continuations = Mask(c.continuation);
  if (!x86::TakesDecoded<kBlock>(Mask(v), leads, continuations, Mask(c.letter), carry)) {
    return false;
  }
  const auto cp866 = reinterpret_cast<__m256i>(c.cp866);

  // One shuffle gathers each eight-byte quarter to its front; a shuffle stays within its 16-byte
  // lane, so the odd quarters' indices start at 8.
  const unsigned kept = ~continuations;
  const unsigned k0 = kept & 0xFF, k1 = (kept >> 8) & 0xFF, k2 = (kept >> 16) & 0xFF,
                 k3 = kept >> 24;
  const __m256i gather = _mm256_add_epi8(
      _mm256_set_epi64x(static_cast<long long>(kGather[k3]), static_cast<long long>(kGather[k2]),
                        static_cast<long long>(kGather[k1]), static_cast<long long>(kGather[k0])),
      _mm256_set_epi64x(0x0808080808080808, 0, 0x0808080808080808, 0));
  const __m256i gathered = _mm256_shuffle_epi8(cp866, gather);
  const __m128i low = _mm256_castsi256_si128(gathered);
  const __m128i high = _mm256_extracti128_si256(gathered, 1);
  // The high halves through __m64: a store through double* would claim an alignment out lacks.
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), low);
  out += kCount[k0];
  _mm_storeh_pi(reinterpret_cast<__m64*>(out), _mm_castsi128_ps(low));
  out += kCount[k1];
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), high);
  out += kCount[k2];
  _mm_storeh_pi(reinterpret_cast<__m64*>(out), _mm_castsi128_ps(high));
  out += kCount[k3];
  carry = leads >> 31;
  return true;
}

[[gnu::target("avx2")]] Progress Decode(const unsigned char* in, std::size_t n, char* out,
                                        std::size_t room) {
  return x86::DecodeBlocks<kBlock, DecodeBlock>(in, n, out, room);
}

// Code built for AVX2 may use every extension AVX2 implies, and the encoder is SSSE3's.
bool Supported() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("sse3") && __builtin_cpu_supports("ssse3") &&
         __builtin_cpu_supports("sse4.1") && __builtin_cpu_supports("sse4.2") &&
         __builtin_cpu_supports("avx") && __builtin_cpu_supports("avx2");
}

}  // namespace

extern const Kernel kAvx2Kernel = {Decode, kBlock, x86::EncodeSsse3, x86::kEncodeBlock, Supported};

}  // namespace codec::utf8

#endif
