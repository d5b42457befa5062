// Conversion between the CP866 texts inside and the terminal's own encoding.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace codec {

// How far a conversion went: units read from its input, units written to its output.
struct Progress {
  std::size_t read = 0;
  std::size_t written = 0;
};

// A codec converts only what fits in the room it is given: one byte may decode to several
// characters and one character encode to several bytes, so no size of the output follows from the
// size of the input. What does not fit waits for the next call.
class Codec {
 public:
  virtual ~Codec() = default;

  // Encodes the front of cp866 as the screen shows it (cp866::ShownCodePoint: no control code but
  // the line feed reaches the terminal) into at most room bytes at dst, whole characters only; a
  // character the encoding lacks becomes '?'. Takes at least one character when room holds
  // kLongestEncoding bytes. Cannot fail.
  virtual Progress Encode(std::string_view cp866, char* dst, std::size_t room) const = 0;

  // Decodes the front of bytes into at most room CP866 characters at dst; a character cut off at
  // the end of bytes is taken and waits inside for the next call. A character CP866 cannot
  // represent, and each invalid byte, becomes '?'. Takes or writes something when room is not
  // zero and bytes not empty. Cannot fail.
  virtual Progress Decode(std::string_view bytes, char* dst, std::size_t room) = 0;

  // At end of input: writes into at most room characters at dst a '?' for each byte of a
  // character that never completed, and whatever else the decoder still holds; returns the
  // characters written, zero once nothing is left. Cannot fail.
  virtual std::size_t DecodeEnd(char* dst, std::size_t room) = 0;

  // The most bytes any codec writes for one character.
  static constexpr std::size_t kLongestEncoding = 16;
};

// The terminal encoding of a whole CP866 text. Throws std::bad_alloc.
std::string Encode(const Codec& codec, std::string_view cp866);

}  // namespace codec
