// CP866 to and from any other terminal encoding the C library's iconv converts.
#pragma once

#include <iconv.h>

#include <memory>
#include <string>
#include <string_view>

#include "console/codec.h"
#include "console/encode_table.h"

namespace console {

class IconvCodec final : public Codec {
 public:
  // The codec for codeset, or none when iconv does not know it or it does not keep ASCII as is
  // (the escape sequences of the screen are ASCII).
  static std::unique_ptr<IconvCodec> Open(const std::string& codeset);
  ~IconvCodec() override;
  IconvCodec(const IconvCodec&) = delete;
  IconvCodec& operator=(const IconvCodec&) = delete;

  std::size_t MaxEncodedLength() const override { return max_length_; }
  std::size_t Encode(std::string_view cp866, char* dst) const override;
  std::size_t Decode(std::string_view bytes, char* dst) override;
  std::size_t DecodeEnd(char* dst) override;

  // True when every CP866 byte but the control codes encodes as itself: the codeset is CP866
  // under one of its names.
  bool IsIdentity() const;

 private:
  // The longest character of a stateless multibyte codeset, with room to spare.
  static constexpr std::size_t kMaxLength = 8;

  explicit IconvCodec(iconv_t decoder) : decoder_(decoder) {}
  // Converts the complete characters at the front of bytes to CP866 at out, a '?' for each
  // invalid byte; returns the bytes taken, all but a character cut off at the end.
  std::size_t Convert(std::string_view bytes, char*& out);
  // Writes the characters the decoder still holds and returns it to its initial state.
  void Unshift(char*& out);

  // Locale codesets are stateless, so each character is encoded once, alone, at opening.
  EncodeTable<kMaxLength> encode_{};
  std::size_t max_length_ = 1;
  iconv_t decoder_;
  std::string pending_;  // the bytes of a character cut off by the end of the last read
};

}  // namespace console
