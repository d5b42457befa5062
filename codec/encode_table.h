// The encoding of each CP866 byte, worked out once, as the codecs built on a system's conversions
// keep it, and CP866 text encoded through it.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "codec/codec.h"

namespace codec {

template <std::size_t N>
struct EncodedByte {
  static_assert(N <= Codec::kLongestEncoding);
  unsigned char length;
  char bytes[N];
};

template <std::size_t N>
using EncodeTable = std::array<EncodedByte<N>, 256>;

// Writes the encoding of each byte of cp866 at dst while it fits in room, as Codec::Encode.
// Cannot fail.
template <std::size_t N>
Progress EncodeThrough(const EncodeTable<N>& table, std::string_view cp866, char* dst,
                       std::size_t room) {
  std::size_t read = 0, written = 0;
  for (; read < cp866.size(); ++read) {
    const EncodedByte<N>& e = table[static_cast<unsigned char>(cp866[read])];
    if (e.length > room - written) break;
    std::memcpy(dst + written, e.bytes, e.length);
    written += e.length;
  }
  return {read, written};
}

}  // namespace codec
