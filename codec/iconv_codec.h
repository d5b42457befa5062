// CP866 to and from any other terminal encoding the C library's iconv converts.
#pragma once

#include <iconv.h>

#include <memory>
#include <string>
#include <string_view>

#include "codec/codec.h"
#include "codec/encode_table.h"

namespace codec {

class IconvCodec final : public Codec {
 public:
  // The codec for codeset, or none when iconv does not know it or it does not keep ASCII as is
  // (the escape sequences of the screen are ASCII). Throws std::bad_alloc, after the new-handler,
  // when memory runs out, iconv's own included.
  static std::unique_ptr<IconvCodec> Open(const std::string& codeset);
  ~IconvCodec() override;
  IconvCodec(const IconvCodec&) = delete;
  IconvCodec& operator=(const IconvCodec&) = delete;

  Progress Encode(std::string_view cp866, char* dst, std::size_t room) const override;
  Progress Decode(std::string_view bytes, char* dst, std::size_t room) override;
  std::size_t DecodeEnd(char* dst, std::size_t room) override;

  // True when every CP866 byte but the control codes encodes as itself: the codeset is CP866
  // under one of its names.
  bool IsIdentity() const;

 private:
  // The longest character of a stateless multibyte codeset, with room to spare; a longer one is
  // shown as '?'.
  static constexpr std::size_t kMaxLength = 8;
  // The most bytes of a character cut off by the end of a read that are kept for the next one.
  static constexpr std::size_t kMaxPending = 4;
  // The most characters the decoder is let write beyond the caller's room, to be held for the next
  // call: more than one byte of any codeset gives, and than a decoder's state holds.
  static constexpr std::size_t kHeldMost = 8;

  // How far Convert went: bytes taken, and whether it stopped at a character cut off by the end of
  // the bytes rather than for want of room.
  struct Converted {
    std::size_t taken;
    bool cut_off;
  };

  explicit IconvCodec(iconv_t decoder) : decoder_(decoder) {}
  // Converts the characters at the front of bytes to CP866 at out while there is room before end,
  // a '?' for each invalid byte.
  Converted Convert(std::string_view bytes, char*& out, char* end);
  // Delivers the characters the decoder's state still holds and returns it to its initial state.
  void Unshift(char*& out, char* end);
  // Writes the CP866 characters of the code points from wide to wide_end at out, those beyond end
  // into held_.
  void Deliver(const char32_t* wide, const char* wide_end, char*& out, char* end);
  // Writes what held_ has while it fits before end.
  void TakeHeld(char*& out, char* end);

  // Locale codesets are stateless, so each character is encoded once, alone, at opening.
  EncodeTable<kMaxLength> encode_{};
  iconv_t decoder_;
  std::string pending_;  // the bytes of a character cut off by the end of the last read
  std::string held_;     // characters decoded beyond the room of the last call
};

}  // namespace codec
