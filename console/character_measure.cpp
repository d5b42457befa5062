// The characters of a typed line in the terminal's codeset.
#include "console/character_measure.h"

#include <cwchar>

namespace console {
namespace {

struct Range {
  char32_t first;
  char32_t last;
};

// Combining marks and the zero-width format characters, written over the character before.
constexpr Range kZeroWidth[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x0610, 0x061A}, {0x064B, 0x065F},
    {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200B, 0x200F},
    {0x20D0, 0x20FF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F},
};
// The wide and full-width characters of East Asian scripts and the pictographs shown as they are.
constexpr Range kDoubleWidth[] = {
    {0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},
    {0xFE30, 0xFE4F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x1F300, 0x1F64F},
    {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

template <std::size_t N>
bool InRanges(const Range (&ranges)[N], char32_t cp) {
  for (const Range& r : ranges) {
    if (cp >= r.first && cp <= r.last) return true;
  }
  return false;
}

constexpr bool IsControl(unsigned char byte) {
  return byte < 0x20 || byte == 0x7F;
}

}  // namespace

int Utf8Width(char32_t cp) {
  if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return -1;
  if (InRanges(kZeroWidth, cp)) return 0;
  return InRanges(kDoubleWidth, cp) ? 2 : 1;
}

Character CharacterMeasure::First(std::string_view bytes) const {
  const auto byte = static_cast<unsigned char>(bytes[0]);
  if (byte < 0x80) return {1, IsControl(byte) ? -1 : 1};
  switch (rule_) {
    case Rule::kLocale: return FirstByLocale(bytes);
    case Rule::kUtf8: return FirstUtf8(bytes);
    case Rule::kSingleByte: break;
  }
  return {1, 1};
}

Character CharacterMeasure::FirstByLocale(std::string_view bytes) const {
  std::mbstate_t state{};
  wchar_t wc = 0;
  const std::size_t length = std::mbrtowc(&wc, bytes.data(), bytes.size(), &state);
  // An invalid byte, or a character cut off at the end of the line, is a byte of its own.
  if (length == 0 || length > bytes.size()) return {1, -1};
  return {length, ::wcwidth(wc)};
}

Character CharacterMeasure::FirstUtf8(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  std::size_t length = 0;
  char32_t cp = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, cp = lead & 0x07;
  } else {
    return {1, -1};
  }
  if (bytes.size() < length) return {1, -1};
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(bytes[i]);
    if ((next & 0xC0) != 0x80) return {1, -1};
    cp = cp << 6 | (next & 0x3F);
  }
  // Overlong forms, surrogates and what lies past U+10FFFF are no characters.
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kLeast[length] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return {1, -1};
  return {length, Utf8Width(cp)};
}

}  // namespace console
