// The UTF-8 codec's vector steps through runs of ASCII and Cyrillic letters, sixteen or thirty-two
// bytes at a time; everything else is the scalar code's. Internal to the codec and its tests.
#pragma once

#include <cstddef>

namespace console::detail {

// The widths of vector steps a processor may have, narrowest first.
enum class Steps { kNone, kSsse3, kAvx2 };

// Bytes a decoding step of steps takes at once: the steps take nothing of a text shorter than this.
constexpr std::size_t DecodeBlockSize(Steps steps) {
  return steps == Steps::kAvx2 ? 32 : 16;
}

// Bytes an encoding step takes at once. Encoding has SSSE3 steps only, taken on AVX2 processors
// too: AVX2 ones measured slower on the rows of a listing, a call a row of two or three blocks.
inline constexpr std::size_t kEncodeBlock = 16;

// How far a run of blocks went: bytes read from the input, bytes written to the output.
struct Progress {
  std::size_t read = 0;
  std::size_t written = 0;
};

// Whether this processor has steps (SSSE3 or AVX2 on x86-64); it always has kNone. Cannot fail.
bool Has(Steps steps);

// Decodes UTF-8 from a character boundary while the next DecodeBlockSize(steps) bytes, and the
// continuation of a lead byte last among them, are ASCII and the two-byte forms of А-я, Ё and ё,
// into CP866 at out; each block is read with the byte after it, so that a text of one block is
// left whole. May write up to 16 bytes past what it reports. Takes nothing with kNone; steps are
// ones Has. Cannot fail.
Progress DecodeLetterBlocks(Steps steps, const unsigned char* in, std::size_t n, char* out);

// Encodes CP866 as UTF-8 at out while the next kEncodeBlock bytes, or the last of a longer
// text, are printable ASCII, line feeds and the letters А-я, Ё and ё, the characters the screen
// shows as themselves. May write up to 16 bytes past what it reports. Only where
// Has(Steps::kSsse3). Cannot fail.
Progress EncodeLetterBlocks(const char* in, std::size_t n, char* out);

}  // namespace console::detail
