// CP866 to and from UTF-8, the encoding of today's terminals.
#pragma once

#include <cstdint>

#include "codec/codec.h"
#include "codec/utf8_kernel.h"

namespace codec {

// The plain code here is the reference, one sequence at a time; a vector kernel, where the
// processor has one, takes the runs of ASCII and Cyrillic letters ahead of it.
class Utf8Codec final : public Codec {
 public:
  using Path = utf8::Path;

  // A codec on the fastest path this processor has. Cannot fail.
  Utf8Codec() : Utf8Codec(utf8::Fastest()) {}
  // A codec on path, or on the scalar path when this processor lacks it. Cannot fail.
  explicit Utf8Codec(Path path);

  Path path() const { return path_; }
  // The bytes the kernel has decoded so far, for the tests that it takes the text it can. Cannot
  // fail.
  std::size_t kernel_decoded() const { return kernel_decoded_; }

  Progress Encode(std::string_view cp866, char* dst, std::size_t room) const override;
  Progress Decode(std::string_view bytes, char* dst, std::size_t room) override;
  std::size_t DecodeEnd(char* dst, std::size_t room) override;

 private:
  // Takes byte b through the decoder's state into at most one character at out; false when b
  // broke off the sequence before it, and must be taken again once its '?'s are written.
  bool Step(unsigned char b, char*& out);

  Path path_;                   // one this processor has
  const utf8::Kernel* kernel_;  // path_'s, or null
  std::size_t kernel_decoded_ = 0;

  // The incomplete character carried between calls.
  std::uint32_t code_ = 0;
  unsigned seen_ = 0;                          // bytes of it seen
  unsigned needed_ = 0;                        // continuation bytes still to come
  unsigned char lower_ = 0x80, upper_ = 0xBF;  // range of the next continuation byte
  unsigned owed_ = 0;                          // '?'s of a broken sequence still to write
};

}  // namespace codec
