// CP866 to and from UTF-8. Decoding follows the WHATWG decoder, so overlong forms, surrogates and
// code points beyond U+10FFFF are invalid; every byte of an invalid sequence becomes '?'.
#include "console/utf8_codec.h"

#include <array>
#include <bit>
#include <cstring>

#include "console/utf8_blocks.h"
#include "core/cp866.h"

namespace console {
namespace {

// The UTF-8 of a CP866 byte, padded to four bytes so that it is stored with one move; eight
// bytes in all, so that an entry is found by a shift.
struct alignas(8) Encoded {
  char bytes[4];
  std::uint32_t length;
};

constexpr std::array<Encoded, 256> MakeEncodeTable() {
  std::array<Encoded, 256> table{};
  for (unsigned b = 0; b < 256; ++b) {
    const char32_t cp = reg::cp866::ShownCodePoint(static_cast<unsigned char>(b));
    Encoded& e = table[b];
    if (cp < 0x80) {
      e = {{static_cast<char>(cp), 0, 0, 0}, 1};
    } else if (cp < 0x800) {
      e = {{static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F)), 0, 0}, 2};
    } else {
      e = {{static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
            static_cast<char>(0x80 | (cp & 0x3F)), 0},
           3};
    }
  }
  return table;
}

constexpr std::array<Encoded, 256> kEncode = MakeEncodeTable();

// The CP866 byte of every two-byte sequence, by lead byte (from 0xC2) and continuation bits:
// nearly all Cyrillic text takes this path.
constexpr unsigned char kFirstTwoByteLead = 0xC2;
constexpr std::array<unsigned char, 30 * 64> MakeTwoByteTable() {
  std::array<unsigned char, 30 * 64> table{};
  for (unsigned i = 0; i < table.size(); ++i) {
    table[i] = reg::cp866::FromUnicode(((kFirstTwoByteLead + i / 64) & 0x1F) << 6 | (i % 64));
  }
  return table;
}

constexpr std::array<unsigned char, 30 * 64> kTwoByte = MakeTwoByteTable();

// The CP866 byte of the valid two-byte sequence lead, continuation.
inline char TwoByte(unsigned char lead, unsigned char continuation) {
  return static_cast<char>(kTwoByte[(lead - kFirstTwoByteLead) * 64 + (continuation & 0x3F)]);
}

// Whether eight bytes, in memory order, are four whole two-byte sequences: each lead from 0xC2 to
// 0xDF, each continuation from 0x80 to 0xBF. Cyrillic words are runs of them.
constexpr bool IsFourTwoByteSequences(std::uint64_t x) {
  if constexpr (std::endian::native != std::endian::little) return false;
  constexpr std::uint64_t kLeadOrContinuation = 0xC0E0C0E0C0E0C0E0;  // the bits that tell which
  constexpr std::uint64_t kFirstLeadBits = 0x001E001E001E001E;       // zero for 0xC0 and 0xC1
  return (x & kLeadOrContinuation) == 0x80C080C080C080C0 &&
         (((x & kFirstLeadBits) + 0x007F007F007F007F) & 0x0080008000800080) == 0x0080008000800080;
}
static_assert(IsFourTwoByteSequences(0xBFDF80C28FD190D0) ==
              (std::endian::native == std::endian::little));
static_assert(!IsFourTwoByteSequences(0xBFDF80C18FD190D0));
static_assert(!IsFourTwoByteSequences(0xBFDF80C28FD1C0D0));

// The vector steps of path: the same values, so that a call costs no mapping.
constexpr detail::Steps StepsOf(Utf8Codec::Path path) {
  return static_cast<detail::Steps>(path);
}
static_assert(StepsOf(Utf8Codec::Path::kScalar) == detail::Steps::kNone &&
              StepsOf(Utf8Codec::Path::kSsse3) == detail::Steps::kSsse3 &&
              StepsOf(Utf8Codec::Path::kAvx2) == detail::Steps::kAvx2);

}  // namespace

Utf8Codec::Utf8Codec(Path path) : path_(Supports(path) ? path : Path::kScalar) {}

bool Utf8Codec::Supports(Path path) {
  return detail::Has(StepsOf(path));
}

std::size_t Utf8Codec::Encode(std::string_view cp866, char* dst) const {
  char* out = dst;
  if (cp866.empty()) return 0;
  const char* in = cp866.data();
  const char* const end = in + cp866.size();
  const char* const last = end - 1;
  // Eight printable ASCII characters, the fills of the table among them, are their own UTF-8.
  constexpr std::uint64_t kOnes = 0x0101010101010101, kHigh = 0x80 * kOnes;
  // The vector steps try again only past the block that stopped them, so that text they do not
  // take costs one try a block.
  const char* retry = in;
  const detail::Steps steps = StepsOf(path_);
  constexpr std::size_t block = detail::kEncodeBlock;
  while (last - in >= 8) {
    if (steps != detail::Steps::kNone && in >= retry &&
        static_cast<std::size_t>(end - in) >= block) {
      const detail::Progress p = detail::EncodeLetterBlocks(in, end - in, out);
      in += p.read, out += p.written;
      if (in == end) return static_cast<std::size_t>(out - dst);
      retry = in + block;
      if (last - in < 8) break;
    }
    std::uint64_t x;
    std::memcpy(&x, in, 8);
    if ((x & kHigh) == 0 && ((x + 0x60 * kOnes) & kHigh) == kHigh && ((x + kOnes) & kHigh) == 0) {
      std::memcpy(out, &x, 8);
      in += 8, out += 8;
      continue;
    }
    // Every character but the last has room for a four-byte move.
    for (const char* end = in + 8; in != end; ++in) {
      const Encoded& e = kEncode[static_cast<unsigned char>(*in)];
      std::memcpy(out, e.bytes, 4);
      out += e.length;
    }
  }
  for (; in != last; ++in) {
    const Encoded& e = kEncode[static_cast<unsigned char>(*in)];
    std::memcpy(out, e.bytes, 4);
    out += e.length;
  }
  // The last gets exactly its own.
  const Encoded& e = kEncode[static_cast<unsigned char>(*last)];
  std::memcpy(out, e.bytes, e.length);
  out += e.length;
  return static_cast<std::size_t>(out - dst);
}

std::size_t Utf8Codec::Decode(std::string_view bytes, char* dst) {
  char* out = dst;
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  std::size_t retry = 0;  // where the vector steps try again, as in Encode
  const detail::Steps steps = StepsOf(path_);
  const std::size_t block = detail::DecodeBlockSize(steps);
  while (i < n) {
    if (needed_ == 0) {
      // ASCII and whole two-byte sequences need no state: this loop touches only locals, so the
      // compiler keeps everything in registers.
      while (i < n) {
        if (steps != detail::Steps::kNone && i >= retry && n - i >= block) {
          const detail::Progress p = detail::DecodeLetterBlocks(steps, in + i, n - i, out);
          i += p.read, out += p.written;
          if (i == n) break;
          retry = i + block;
        }
        if (n - i >= 8) {
          std::uint64_t x;
          std::memcpy(&x, in + i, 8);
          if ((x & 0x8080808080808080) == 0) {
            std::memcpy(out, &x, 8);
            i += 8, out += 8;
            continue;
          }
          if (IsFourTwoByteSequences(x)) {
            for (int k = 0; k < 4; ++k, i += 2) {
              *out++ = TwoByte(in[i], in[i + 1]);
            }
            continue;
          }
          if constexpr (std::endian::native == std::endian::little) {
            // ASCII up to the first other byte, where words and line breaks meet: all eight are
            // stored, and out has room for them, since it trails i by at most the pending bytes.
            if ((x & 0x80) == 0) {
              const int ascii = std::countr_zero(x & 0x8080808080808080) / 8;
              std::memcpy(out, &x, 8);
              i += ascii, out += ascii;
              continue;
            }
          }
          // Two-byte sequences up to the first other byte.
          const std::size_t start = i;
          while (i - start < 8 && in[i] >= kFirstTwoByteLead && in[i] <= 0xDF &&
                 (in[i + 1] & 0xC0) == 0x80) {
            *out++ = TwoByte(in[i], in[i + 1]);
            i += 2;
          }
          if (i != start) continue;
        }
        const unsigned char b = in[i];
        if (b < 0x80) {
          *out++ = static_cast<char>(b);
          ++i;
        } else if (b >= kFirstTwoByteLead && b <= 0xDF && i + 1 < n && (in[i + 1] & 0xC0) == 0x80) {
          *out++ = TwoByte(b, in[i + 1]);
          i += 2;
        } else {
          break;
        }
      }
      if (i == n) break;
    }
    if (Step(in[i], out)) ++i;
  }
  return static_cast<std::size_t>(out - dst);
}

bool Utf8Codec::Step(unsigned char b, char*& out) {
  if (needed_ == 0) {
    if (b < 0x80) {
      *out++ = static_cast<char>(b);
      return true;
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
      return true;
    }
    pending_ = 1;
    return true;
  }
  if (b < lower_ || b > upper_) {
    // The sequence broke off: its bytes so far are invalid, and b starts afresh.
    out += DecodeEnd(out);
    return false;
  }
  lower_ = 0x80, upper_ = 0xBF;
  code_ = (code_ << 6) | (b & 0x3F);
  ++pending_;
  if (--needed_ == 0) {
    *out++ = static_cast<char>(reg::cp866::FromUnicode(code_));
    pending_ = 0;
  }
  return true;
}

std::size_t Utf8Codec::DecodeEnd(char* dst) {
  const std::size_t n = pending_;
  std::memset(dst, reg::cp866::kReplacement, n);
  pending_ = needed_ = 0;
  lower_ = 0x80, upper_ = 0xBF;
  return n;
}

}  // namespace console
