// Conversion between the CP866 texts inside and the terminal's own encoding.
#include "console/codec.h"

namespace console {

std::string Encode(const Codec& codec, std::string_view cp866) {
  std::string out(cp866.size() * codec.MaxEncodedLength(), '\0');
  out.resize(codec.Encode(cp866, out.data()));
  return out;
}

}  // namespace console
