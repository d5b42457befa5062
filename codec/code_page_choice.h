// Which codec a Windows code page gets.
#pragma once

#include <memory>

#include "codec/codec.h"

namespace codec {

struct CodePageChoice {
  std::unique_ptr<Codec> codec;
  unsigned code_page;  // the code page the codec speaks
};

// The codec of a code page: text unchanged for 866, UTF-8 for 65001, the system's conversions for
// any other single-byte or double-byte code page, and UTF-8 (65001) for the rest. Throws
// std::bad_alloc when memory runs out.
CodePageChoice CodecForCodePage(unsigned code_page);

}  // namespace codec
