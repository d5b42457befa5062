// The encoding of each CP866 byte, worked out once, as the codecs built on a system's conversions
// keep it, and CP866 text encoded through it.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace console {

template <std::size_t N>
struct EncodedByte {
  unsigned char length;
  char bytes[N];
};

template <std::size_t N>
using EncodeTable = std::array<EncodedByte<N>, 256>;

// Writes the encoding of each byte of cp866 at dst; returns the bytes written. Cannot fail.
template <std::size_t N>
std::size_t EncodeThrough(const EncodeTable<N>& table, std::string_view cp866, char* dst) {
  char* out = dst;
  for (const char c : cp866) {
    const EncodedByte<N>& e = table[static_cast<unsigned char>(c)];
    std::memcpy(out, e.bytes, e.length);
    out += e.length;
  }
  return static_cast<std::size_t>(out - dst);
}

}  // namespace console
