// Which codec a POSIX terminal's codeset gets.
#pragma once

#include <memory>
#include <string>

#include "codec/codec.h"

namespace codec {

struct CodesetChoice {
  std::unique_ptr<Codec> codec;
  bool utf8;  // the kernel's line editing must then be told about multibyte characters
};

// The codec for a codeset name as nl_langinfo(CODESET) gives it: UTF-8 for UTF-8 under any of its
// spellings and for the ASCII of the C locale (today's terminals speak UTF-8 even where no locale
// is set), text unchanged for CP866, iconv for any other codeset it knows, and UTF-8 for the rest.
// Throws std::bad_alloc, after the new-handler, when memory runs out, iconv's own included.
CodesetChoice CodecForCodeset(const std::string& codeset);

}  // namespace codec
