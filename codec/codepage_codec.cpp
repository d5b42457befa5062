// CP866 to and from a Windows single-byte or double-byte code page with MultiByteToWideChar and
// WideCharToMultiByte, one character at a time into tables at opening.
#include "codec/codepage_codec.h"

#include <windows.h>

#include "core/cp866.h"

namespace codec {
namespace {

constexpr char kReplacement = static_cast<char>(reg::cp866::kReplacement);

}  // namespace

std::unique_ptr<CodePageCodec> CodePageCodec::Open(unsigned code_page) {
  CPINFO info;
  if (!::GetCPInfo(code_page, &info) || info.MaxCharSize > 2) return nullptr;
  std::unique_ptr<CodePageCodec> codec(new CodePageCodec(code_page));
  for (int i = 0; i + 1 < MAX_LEADBYTES && info.LeadByte[i] != 0; i += 2) {
    for (unsigned b = info.LeadByte[i]; b <= info.LeadByte[i + 1]; ++b) codec->lead_[b] = true;
  }
  bool keeps_ascii = true;
  for (unsigned b = 0; b < 256; ++b) {
    // Every CP866 character, and every glyph of a control code, is in the Basic Multilingual
    // Plane.
    const char32_t shown = reg::cp866::ShownCodePoint(static_cast<unsigned char>(b));
    const auto wide = static_cast<wchar_t>(shown);
    EncodedByte<2>& e = codec->encode_[b];
    BOOL lost = FALSE;
    const int length = ::WideCharToMultiByte(code_page, WC_NO_BEST_FIT_CHARS, &wide, 1, e.bytes,
                                             sizeof e.bytes, nullptr, &lost);
    if (length <= 0 || lost) {
      e = {1, {kReplacement, 0}};
    } else {
      e.length = static_cast<unsigned char>(length);
    }
    if (shown < 0x80) {
      keeps_ascii = keeps_ascii && e.length == 1 && e.bytes[0] == static_cast<char>(shown);
    }

    const char byte = static_cast<char>(b);
    wchar_t decoded[2];
    const bool single = !codec->lead_[b] && ::MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS,
                                                                  &byte, 1, decoded, 2) == 1;
    codec->decode_[b] = single ? reg::cp866::FromUnicode(decoded[0]) : reg::cp866::kReplacement;
  }
  return keeps_ascii ? std::move(codec) : nullptr;
}

Progress CodePageCodec::Encode(std::string_view cp866, char* dst, std::size_t room) const {
  return EncodeThrough(encode_, cp866, dst, room);
}

Progress CodePageCodec::Decode(std::string_view bytes, char* dst, std::size_t room) {
  // Every step writes one character.
  char* out = dst;
  char* const end = dst + room;
  std::size_t i = 0;
  // A lead byte cut off by the last read pairs with the first byte of this one; when the two are
  // no character, that first byte is taken again on its own.
  if (pending_ >= 0 && !bytes.empty() && out != end) {
    if (DecodePair(static_cast<char>(pending_), bytes[0], out)) ++i;
    pending_ = -1;
  }
  while (i < bytes.size() && out != end) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (!lead_[b]) {
      *out++ = static_cast<char>(decode_[b]);
      ++i;
    } else if (i + 1 == bytes.size()) {
      pending_ = b;
      ++i;
    } else {
      i += DecodePair(bytes[i], bytes[i + 1], out) ? 2 : 1;
    }
  }
  return {i, static_cast<std::size_t>(out - dst)};
}

std::size_t CodePageCodec::DecodeEnd(char* dst, std::size_t room) {
  if (pending_ < 0 || room == 0) return 0;
  pending_ = -1;
  *dst = kReplacement;
  return 1;
}

bool CodePageCodec::DecodePair(char lead, char trail, char*& out) const {
  const char pair[2] = {lead, trail};
  wchar_t wide[2];
  const bool whole = ::MultiByteToWideChar(code_page_, MB_ERR_INVALID_CHARS, pair, 2, wide, 2) == 1;
  *out++ = whole ? static_cast<char>(reg::cp866::FromUnicode(wide[0])) : kReplacement;
  return whole;
}

}  // namespace codec
