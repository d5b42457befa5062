// CP866 to and from UTF-8, the encoding of today's terminals.
#pragma once

#include <cstdint>

#include "console/codec.h"

namespace console {

class Utf8Codec final : public Codec {
 public:
  // The ways through the codec, which give the same bytes: plain C++ everywhere, or with vector
  // steps through runs of ASCII and Cyrillic letters on the x86-64 processors with SSSE3, or with
  // AVX2, which decodes 32 bytes at a time instead of 16.
  enum class Path { kScalar, kSsse3, kAvx2 };

  // A codec on the fastest path this processor has. Cannot fail.
  Utf8Codec() : Utf8Codec(Supports(Path::kAvx2) ? Path::kAvx2 : Path::kSsse3) {}
  // A codec on path, or on the scalar path when this processor lacks it; for the tests that hold
  // the paths against each other. Cannot fail.
  explicit Utf8Codec(Path path);
  // Whether this processor has path. Cannot fail.
  static bool Supports(Path path);

  std::size_t MaxEncodedLength() const override { return 3; }
  std::size_t Encode(std::string_view cp866, char* dst) const override;
  std::size_t Decode(std::string_view bytes, char* dst) override;
  std::size_t DecodeEnd(char* dst) override;

 private:
  // Takes one byte through the decoder's state; false when b must be taken again because it
  // broke off the sequence before it.
  bool Step(unsigned char b, char*& out);

  const Path path_;  // one this processor has

  // The incomplete character carried between calls.
  char32_t code_ = 0;
  unsigned pending_ = 0;                       // bytes of it seen
  unsigned needed_ = 0;                        // continuation bytes still to come
  unsigned char lower_ = 0x80, upper_ = 0xBF;  // range of the next continuation byte
};

}  // namespace console
