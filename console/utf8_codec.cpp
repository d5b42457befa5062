// CP866 to and from UTF-8. Decoding follows the WHATWG decoder, so overlong forms, surrogates and
// code points beyond U+10FFFF are invalid; every byte of an invalid sequence becomes '?'.
#include "console/utf8_codec.h"

#include <array>
#include <cstring>

#include "core/cp866.h"

namespace console {
namespace {

struct Encoded {
  unsigned char length;
  char bytes[3];
};

constexpr std::array<Encoded, 256> MakeEncodeTable() {
  std::array<Encoded, 256> table{};
  for (unsigned b = 0; b < 256; ++b) {
    const char32_t cp = reg::cp866::ToUnicode(static_cast<unsigned char>(b));
    Encoded& e = table[b];
    if (cp < 0x80) {
      e = {1, {static_cast<char>(cp), 0, 0}};
    } else if (cp < 0x800) {
      e = {2, {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F)), 0}};
    } else {
      e = {3,
           {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
            static_cast<char>(0x80 | (cp & 0x3F))}};
    }
  }
  return table;
}

constexpr std::array<Encoded, 256> kEncode = MakeEncodeTable();

}  // namespace

std::size_t Utf8Codec::Encode(std::string_view cp866, char* dst) const {
  char* out = dst;
  for (const char c : cp866) {
    const Encoded& e = kEncode[static_cast<unsigned char>(c)];
    std::memcpy(out, e.bytes, 3);  // the table pads to three bytes; only length of them count
    out += e.length;
  }
  return static_cast<std::size_t>(out - dst);
}

std::size_t Utf8Codec::Decode(std::string_view bytes, char* dst) {
  char* out = dst;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (needed_ == 0) {
      ++i;
      if (b < 0x80) {
        *out++ = static_cast<char>(b);
        continue;
      }
      if (b >= 0xC2 && b <= 0xDF) {
        needed_ = 1, code_ = b & 0x1F;
      } else if (b >= 0xE0 && b <= 0xEF) {
        lower_ = b == 0xE0 ? 0xA0 : 0x80;
        upper_ = b == 0xED ? 0x9F : 0xBF;
        needed_ = 2, code_ = b & 0x0F;
      } else if (b >= 0xF0 && b <= 0xF4) {
        lower_ = b == 0xF0 ? 0x90 : 0x80;
        upper_ = b == 0xF4 ? 0x8F : 0xBF;
        needed_ = 3, code_ = b & 0x07;
      } else {
        *out++ = static_cast<char>(reg::cp866::kReplacement);
        continue;
      }
      pending_ = 1;
      continue;
    }
    if (b < lower_ || b > upper_) {
      // The sequence broke off: its bytes so far are invalid, and b starts afresh.
      out += Finish(out);
      continue;
    }
    ++i;
    lower_ = 0x80, upper_ = 0xBF;
    code_ = (code_ << 6) | (b & 0x3F);
    ++pending_;
    if (--needed_ == 0) {
      *out++ = static_cast<char>(reg::cp866::FromUnicode(code_));
      pending_ = 0;
    }
  }
  return static_cast<std::size_t>(out - dst);
}

std::size_t Utf8Codec::Finish(char* dst) {
  const std::size_t n = pending_;
  std::memset(dst, reg::cp866::kReplacement, n);
  pending_ = needed_ = 0;
  lower_ = 0x80, upper_ = 0xBF;
  return n;
}

}  // namespace console
