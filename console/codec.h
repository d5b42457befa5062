// Conversion between the CP866 texts inside and the terminal's own encoding.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace console {

class Codec {
 public:
  virtual ~Codec() = default;

  // Most bytes one CP866 character takes in the terminal encoding.
  virtual std::size_t MaxEncodedLength() const = 0;

  // Encodes CP866 text as the screen shows it (cp866::ShownCodePoint: no control code but the
  // line feed reaches the terminal) into dst, which has room for MaxEncodedLength() bytes per
  // character; a character the encoding lacks becomes '?'. Returns the bytes written. Cannot fail.
  virtual std::size_t Encode(std::string_view cp866, char* dst) const = 0;

  // Decodes terminal bytes into CP866 at dst, which has room for bytes.size() + kMaxPending
  // characters; a character cut off at the end waits for the next call. A character CP866 cannot
  // represent, and each invalid byte, becomes '?'. Returns the characters written.
  virtual std::size_t Decode(std::string_view bytes, char* dst) = 0;

  // At end of input: writes a '?' for each byte of a character that never completed; returns the
  // characters written (at most kMaxPending).
  virtual std::size_t DecodeEnd(char* dst) = 0;

  static constexpr std::size_t kMaxPending = 4;
};

// The terminal encoding of a whole CP866 text.
inline std::string Encode(const Codec& codec, std::string_view cp866) {
  std::string out(cp866.size() * codec.MaxEncodedLength(), '\0');
  out.resize(codec.Encode(cp866, out.data()));
  return out;
}

}  // namespace console
