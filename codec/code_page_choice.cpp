// Which codec a Windows code page gets.
#include "codec/code_page_choice.h"

#include <windows.h>

#include "codec/codepage_codec.h"
#include "codec/cp866_codec.h"
#include "codec/utf8_codec.h"

namespace codec {

CodePageChoice CodecForCodePage(unsigned code_page) {
  // Taken before Open, which would convert through tables what needs no conversion.
  if (code_page == 866) return {std::make_unique<Cp866Codec>(), code_page};
  if (code_page != CP_UTF8) {
    if (auto opened = CodePageCodec::Open(code_page)) return {std::move(opened), code_page};
  }
  // Also reached when Open returns null, so the number returned can differ from the one asked for:
  // 54936, with four-byte characters, gives 65001.
  return {std::make_unique<Utf8Codec>(), CP_UTF8};
}

}  // namespace codec
