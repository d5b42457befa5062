// The UTF-8 codec's vector steps through runs of ASCII and Cyrillic letters, sixteen bytes at a
// time; everything else is the scalar code's. Internal to the codec and its tests.
#pragma once

#include <cstddef>

namespace console::detail {

// Bytes a step takes at once: the steps take nothing of a text shorter than this.
inline constexpr std::size_t kBlock = 16;

// How far a run of blocks went: bytes read from the input, bytes written to the output.
struct Progress {
  std::size_t read = 0;
  std::size_t written = 0;
};

// Whether this processor has the steps (SSSE3 on x86-64): where it has not, they take nothing.
// Cannot fail.
bool HasBlockSteps();

// Decodes UTF-8 from a character boundary while the next kBlock bytes, and the continuation of a
// lead byte last among them, are ASCII and the two-byte forms of А-я, Ё and ё, into CP866 at out;
// each block is read with the byte after it, so that a text of kBlock bytes is left whole. May
// write up to kBlock bytes past what it reports. Cannot fail.
Progress DecodeLetterBlocks(const unsigned char* in, std::size_t n, char* out);

// Encodes CP866 as UTF-8 at out while the next kBlock bytes, or the last kBlock of a longer text,
// are printable ASCII, line feeds and the letters А-я, Ё and ё, the characters the screen shows
// as themselves. May write up to kBlock bytes past what it reports. Cannot fail.
Progress EncodeLetterBlocks(const char* in, std::size_t n, char* out);

}  // namespace console::detail
