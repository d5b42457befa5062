// Code page 866, the character set of every text inside the programs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace reg::cp866 {

// Unicode code point of each CP866 byte; the lower half is ASCII.
inline constexpr std::array<char32_t, 128> kUpperHalf = {
    // 0x80-0x9F: А-Я
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B,
    0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    // 0xA0-0xAF: а-п
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F,
    // 0xB0-0xDF: shades and box drawing
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    // 0xE0-0xEF: р-я
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B,
    0x044C, 0x044D, 0x044E, 0x044F,
    // 0xF0-0xFF: Ё ё Є є Ї ї Ў ў ° ∙ · √ № ¤ ■ no-break space
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x2116, 0x00A4, 0x25A0, 0x00A0};

// What the CP866 display shows for the control codes 0x00-0x1F: the characters of its font, a
// blank for 0x00; the line feed stays the line break.
inline constexpr std::array<char32_t, 32> kShownControls = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x000A,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
inline constexpr char32_t kShownDelete = 0x2302;  // 0x7F

// The byte a code point is stored as, used when a character has no CP866 code.
inline constexpr unsigned char kReplacement = '?';

// Code point of a CP866 byte. Cannot fail.
constexpr char32_t ToUnicode(unsigned char byte) {
  return byte < 0x80 ? char32_t{byte} : kUpperHalf[byte - 0x80];
}

// Code point of a CP866 byte as written to the screen: a stored text never drives the terminal,
// so a control code other than the line feed shows as its character of the CP866 display.
// Cannot fail.
constexpr char32_t ShownCodePoint(unsigned char byte) {
  if (byte < 0x20) return kShownControls[byte];
  return byte == 0x7F ? kShownDelete : ToUnicode(byte);
}

// Whether the screen shows a byte as its own character: all but the control codes, the line feed
// included. Cannot fail.
constexpr bool IsShownAsItself(unsigned char byte) {
  return ShownCodePoint(byte) == ToUnicode(byte);
}

namespace detail {

struct Code {
  char32_t cp;
  unsigned char byte;
};

// The upper half by code point, for a binary search.
constexpr std::array<Code, 128> SortedUpperHalf() {
  std::array<Code, 128> codes{};
  for (std::size_t i = 0; i < codes.size(); ++i) {
    codes[i] = {kUpperHalf[i], static_cast<unsigned char>(0x80 + i)};
  }
  for (std::size_t i = 1; i < codes.size(); ++i) {
    for (std::size_t k = i; k > 0 && codes[k - 1].cp > codes[k].cp; --k) {
      const Code t = codes[k];
      codes[k] = codes[k - 1];
      codes[k - 1] = t;
    }
  }
  return codes;
}

inline constexpr std::array<Code, 128> kByCodePoint = SortedUpperHalf();

}  // namespace detail

// CP866 byte of a code point, or kReplacement when CP866 has none. Cannot fail.
constexpr unsigned char FromUnicode(char32_t cp) {
  if (cp < 0x80) return static_cast<unsigned char>(cp);
  if (cp >= 0x0410 && cp <= 0x043F) return static_cast<unsigned char>(cp - 0x0410 + 0x80);
  if (cp >= 0x0440 && cp <= 0x044F) return static_cast<unsigned char>(cp - 0x0440 + 0xE0);
  std::size_t lo = 0, hi = detail::kByCodePoint.size();
  while (lo < hi) {
    const std::size_t mid = (lo + hi) / 2;
    if (detail::kByCodePoint[mid].cp < cp) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo < detail::kByCodePoint.size() && detail::kByCodePoint[lo].cp == cp
             ? detail::kByCodePoint[lo].byte
             : kReplacement;
}

// A CP866 text fixed at compile time, converted from the UTF-8 of the source file.
template <std::size_t N>
struct Literal {
  char bytes[N] = {};
  std::size_t size = 0;

  constexpr std::string_view view() const { return {bytes, size}; }
  constexpr operator std::string_view() const { return view(); }
};

// Converts a UTF-8 string literal to CP866 at compile time; a character without a CP866 code
// does not compile.
template <std::size_t N>
consteval Literal<N> FromUtf8(const char (&utf8)[N]) {
  Literal<N> out;
  for (std::size_t i = 0; i + 1 < N;) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    char32_t cp = lead;
    std::size_t len = 1;
    if (lead >= 0xF0) {
      cp = lead & 0x07, len = 4;
    } else if (lead >= 0xE0) {
      cp = lead & 0x0F, len = 3;
    } else if (lead >= 0xC0) {
      cp = lead & 0x1F, len = 2;
    }
    for (std::size_t k = 1; k < len; ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    const unsigned char byte = FromUnicode(cp);
    if (byte == kReplacement && cp != kReplacement) throw "character without a CP866 code";
    out.bytes[out.size++] = static_cast<char>(byte);
    i += len;
  }
  return out;
}

// The same text in a literal of capacity M, so that texts of different lengths fit one table.
template <std::size_t M, std::size_t N>
consteval Literal<M> Resize(const Literal<N>& text) {
  if (text.size > M) throw "text longer than the capacity";
  Literal<M> out;
  for (std::size_t i = 0; i < text.size; ++i) out.bytes[i] = text.bytes[i];
  out.size = text.size;
  return out;
}

}  // namespace reg::cp866
