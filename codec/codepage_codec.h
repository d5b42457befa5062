// CP866 to and from another Windows code page, through the system's own conversion functions.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "codec/codec.h"
#include "codec/encode_table.h"

namespace codec {

class CodePageCodec final : public Codec {
 public:
  // The codec for the code page, showing the control codes as CP866's glyphs, or none when
  // Windows does not know the code page, when it is not made of single bytes and double-byte
  // pairs, or when it does not keep ASCII as is (the escape sequences of the screen are ASCII).
  static std::unique_ptr<CodePageCodec> Open(unsigned code_page);

  Progress Encode(std::string_view cp866, char* dst, std::size_t room) const override;
  Progress Decode(std::string_view bytes, char* dst, std::size_t room) override;
  std::size_t DecodeEnd(char* dst, std::size_t room) override;

 private:
  explicit CodePageCodec(unsigned code_page) : code_page_(code_page) {}
  // Writes the CP866 byte of a double-byte character; when the pair is not one, writes '?' for the
  // lead byte alone and returns false.
  bool DecodePair(char lead, char trail, char*& out) const;

  unsigned code_page_;
  // Each character is converted once, alone, at opening: the code pages taken are stateless.
  EncodeTable<2> encode_{};                  // a character takes one byte or two
  std::array<unsigned char, 256> decode_{};  // the CP866 byte of each single byte
  std::array<bool, 256> lead_{};             // the first bytes of double-byte characters
  int pending_ = -1;  // the lead byte cut off by the end of the last read, or none
};

}  // namespace codec
