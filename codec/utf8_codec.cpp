// CP866 to and from UTF-8. Decoding follows the WHATWG decoder, so overlong forms, surrogates and
// code points beyond U+10FFFF are invalid; every byte of an invalid sequence becomes '?'.
#include "codec/utf8_codec.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/cp866.h"

namespace codec {
namespace {

constexpr char kReplacement = static_cast<char>(reg::cp866::kReplacement);

// The UTF-8 of each CP866 byte as the screen shows it.
struct Encoded {
  char bytes[3];
  unsigned char length;
};

constexpr std::array<Encoded, 256> MakeEncodings() {
  std::array<Encoded, 256> table{};
  for (unsigned b = 0; b < 256; ++b) {
    const char32_t cp = reg::cp866::ShownCodePoint(static_cast<unsigned char>(b));
    Encoded& e = table[b];
    if (cp < 0x80) {
      e = {{static_cast<char>(cp), 0, 0}, 1};
    } else if (cp < 0x800) {
      e = {{static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F)), 0}, 2};
    } else {
      e = {{static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
            static_cast<char>(0x80 | (cp & 0x3F))},
           3};
    }
  }
  return table;
}
constexpr std::array<Encoded, 256> kEncodings = MakeEncodings();

// What a byte starts, as the decoder's first step takes it.
struct Lead {
  unsigned char continuations;  // bytes still to come; none for ASCII and invalid bytes
  unsigned char single;         // the character of a one-byte sequence: itself, or '?'
  unsigned char bits;           // the bits of the code point the lead carries
  unsigned char lower, upper;   // range of the first continuation byte
};

constexpr std::array<Lead, 256> MakeLeads() {
  std::array<Lead, 256> table{};
  for (unsigned b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    Lead& l = table[b];
    if (b < 0x80) {
      l = {0, byte, 0, 0, 0};
    } else if (b >= 0xC2 && b <= 0xDF) {
      l = {1, 0, 0x1F, 0x80, 0xBF};
    } else if (b >= 0xE0 && b <= 0xEF) {
      // No overlong forms, no surrogates.
      l = {2, 0, 0x0F, static_cast<unsigned char>(b == 0xE0 ? 0xA0 : 0x80),
           static_cast<unsigned char>(b == 0xED ? 0x9F : 0xBF)};
    } else if (b >= 0xF0 && b <= 0xF4) {
      // No overlong forms, nothing beyond U+10FFFF.
      l = {3, 0, 0x07, static_cast<unsigned char>(b == 0xF0 ? 0x90 : 0x80),
           static_cast<unsigned char>(b == 0xF4 ? 0x8F : 0xBF)};
    } else {
      l = {0, reg::cp866::kReplacement, 0, 0, 0};
    }
  }
  return table;
}
constexpr std::array<Lead, 256> kLeads = MakeLeads();

}  // namespace

Utf8Codec::Utf8Codec(Path path)
    : path_(utf8::Supports(path) ? path : Path::kScalar), kernel_(utf8::KernelOf(path_)) {}

Progress Utf8Codec::Encode(std::string_view cp866, char* dst, std::size_t room) const {
  const char* const in = cp866.data();
  const std::size_t n = cp866.size();
  std::size_t read = 0, written = 0;
  // A text the kernel takes whole, as a table row, returns straight away.
  if (kernel_ != nullptr) {
    const Progress p = kernel_->encode(in, n, dst, room);
    if (p.read == n) return p;
    read = p.read, written = p.written;
  }
  const std::size_t block = kernel_ != nullptr ? kernel_->encode_block : n;
  while (read < n) {
    // The reference takes what stopped the kernel, a block of it, before the kernel tries again.
    for (const std::size_t stop = std::min(n, read + block); read < stop; ++read) {
      const Encoded& e = kEncodings[static_cast<unsigned char>(in[read])];
      if (e.length > room - written) return {read, written};
      std::memcpy(dst + written, e.bytes, e.length);
      written += e.length;
    }
    if (kernel_ != nullptr) {
      const Progress p = kernel_->encode(in + read, n - read, dst + written, room - written);
      read += p.read, written += p.written;
    }
  }
  return {read, written};
}

Progress Utf8Codec::Decode(std::string_view bytes, char* dst, std::size_t room) {
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  char* out = dst;
  char* const end = dst + room;
  std::size_t read = 0;
  while (read < n && out != end) {
    // The reference takes a block of what stopped the kernel, and then the rest of the character
    // that the block, or the read before, cut: the kernel starts on a character's first byte, so
    // that it is resumed wherever blocks and reads end.
    std::size_t stop = n;
    if (kernel_ != nullptr) {
      stop = read;
      if (needed_ == 0 && owed_ == 0) {
        const Progress p =
            kernel_->decode(in + read, n - read, out, static_cast<std::size_t>(end - out));
        read += p.read, out += p.written;
        kernel_decoded_ += p.read;
        stop = std::min(n, read + kernel_->decode_block);
      }
    }
    while (read < n && out != end && (read < stop || needed_ != 0 || owed_ != 0)) {
      if (owed_ != 0) {
        *out++ = kReplacement;
        --owed_;
      } else if (Step(in[read], out)) {
        ++read;
      }
    }
  }
  return {read, static_cast<std::size_t>(out - dst)};
}

bool Utf8Codec::Step(unsigned char b, char*& out) {
  if (needed_ == 0) {
    const Lead& lead = kLeads[b];
    if (lead.continuations == 0) {
      *out++ = static_cast<char>(lead.single);
    } else {
      code_ = b & lead.bits;
      needed_ = lead.continuations, seen_ = 1;
      lower_ = lead.lower, upper_ = lead.upper;
    }
    return true;
  }
  if (b < lower_ || b > upper_) {
    // The sequence broke off: its bytes so far are invalid, and b starts afresh.
    owed_ = seen_;
    seen_ = needed_ = 0;
    return false;
  }
  code_ = (code_ << 6) | (b & 0x3F);
  ++seen_;
  lower_ = 0x80, upper_ = 0xBF;
  if (--needed_ == 0) {
    *out++ = static_cast<char>(reg::cp866::FromUnicode(code_));
    seen_ = 0;
  }
  return true;
}

std::size_t Utf8Codec::DecodeEnd(char* dst, std::size_t room) {
  owed_ += seen_;
  seen_ = needed_ = 0;
  const std::size_t n = std::min<std::size_t>(owed_, room);
  std::memset(dst, kReplacement, n);
  owed_ -= static_cast<unsigned>(n);
  return n;
}

}  // namespace codec
