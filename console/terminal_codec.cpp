// The codec of the terminal, chosen by the codeset of the locale.
#include "console/terminal_codec.h"

#include <langinfo.h>

#include <clocale>

#include "console/cp866_codec.h"
#include "console/iconv_codec.h"
#include "console/utf8_codec.h"

namespace console {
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

std::unique_ptr<Codec> CodecForCodeset(const std::string& codeset) {
  if (IsUtf8(codeset) || codeset == "ANSI_X3.4-1968") return std::make_unique<Utf8Codec>();
  std::unique_ptr<IconvCodec> iconv = IconvCodec::Open(codeset);
  if (!iconv) return std::make_unique<Utf8Codec>();
  if (iconv->IsIdentity()) return std::make_unique<Cp866Codec>();
  return iconv;
}

std::string LocaleCodeset() {
  std::setlocale(LC_CTYPE, "");
  return ::nl_langinfo(CODESET);
}

}  // namespace console
