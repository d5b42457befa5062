// Whole texts through a codec.
#include "codec/codec.h"

namespace codec {

std::string Encode(const Codec& codec, std::string_view cp866) {
  std::string out;
  char piece[1024];
  // With less room a call could take nothing, and the loop would never end.
  static_assert(sizeof piece >= Codec::kLongestEncoding, "every piece takes a character");
  while (!cp866.empty()) {
    const Progress p = codec.Encode(cp866, piece, sizeof piece);
    // Only whole characters are written, so the tail of piece may be unused.
    out.append(piece, p.written);
    cp866.remove_prefix(p.read);
  }
  return out;
}

}  // namespace codec
