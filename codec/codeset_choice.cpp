// Which codec a POSIX terminal's codeset gets.
#include "codec/codeset_choice.h"

#include "codec/cp866_codec.h"
#include "codec/iconv_codec.h"
#include "codec/utf8_codec.h"

namespace codec {
namespace {

// UTF-8 by any of its spellings: utf8, UTF-8, utf_8.
bool IsUtf8(const std::string& codeset) {
  std::string name;
  for (const char c : codeset) {
    if (c != '-' && c != '_') name += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return name == "utf8";
}

}  // namespace

CodesetChoice CodecForCodeset(const std::string& codeset) {
  if (IsUtf8(codeset) || codeset == "ANSI_X3.4-1968") return {std::make_unique<Utf8Codec>(), true};
  std::unique_ptr<IconvCodec> iconv = IconvCodec::Open(codeset);
  if (!iconv) return {std::make_unique<Utf8Codec>(), true};
  if (iconv->IsIdentity()) return {std::make_unique<Cp866Codec>(), false};
  return {std::move(iconv), false};
}

}  // namespace codec
