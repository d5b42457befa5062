// The keyboard as a stream of lines: every answer takes one line, whatever it holds. A line ends
// with a line feed, or with CR LF as a file saved on Windows has it: a CR that a line feed
// follows belongs to the line break, any other CR to the line.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

#include "console/input.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace regline {

// Which of the 16 characters at p are line feeds, one bit each, the first lowest. Cannot fail.
inline unsigned LineFeedMask(const char* p) {
#if defined(__SSE2__)
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8('\n'))));
#else
  unsigned mask = 0;
  for (unsigned k = 0; k < 16; ++k) mask |= unsigned{p[k] == '\n'} << k;
  return mask;
#endif
}

class LineReader {
 public:
  explicit LineReader(console::Input& in) : in_(in) {}

  // An answer is a line: reads the next line, keeping its first capacity characters in dst and
  // discarding the rest through the line break; a last line without one still counts. All
  // capacity characters of dst may be written. Returns the length kept, or none when input ended
  // before the line began. Always inlined, so that capacity is a constant and the copy a fixed
  // move.
  [[gnu::always_inline]] std::optional<std::size_t> Answer(char* dst, std::size_t capacity) {
    // Nearly every line ends among the first 32 characters buffered: found from one mask of them.
    const std::string_view chunk = in_.Peek();
    const std::uint32_t breaks =
        LineFeedMask(chunk.data()) | std::uint32_t{LineFeedMask(chunk.data() + 16)} << 16;
    const auto end = static_cast<std::size_t>(std::countr_zero(breaks));
    if (end < std::min<std::size_t>(chunk.size(), 32) && capacity <= console::Input::kReadAhead) {
      if (capacity != 0) std::memcpy(dst, chunk.data(), capacity);
      const std::size_t length = end != 0 && chunk[end - 1] == '\r' ? end - 1 : end;
      in_.Consume(end + 1);
      return std::min(length, capacity);
    }
    if (chunk.empty()) return std::nullopt;
    return TakeLine(dst, capacity);
  }

  // Takes the next character, then discards the rest of its line. When that character is the
  // line break of an empty line (given as '\n', CR LF alike), the discard takes the whole next
  // line. None at end of input.
  std::optional<char> Choice();

  // The pause: discards input through the next line break. False when input ended before the line
  // began.
  bool Pause() { return Answer(nullptr, 0).has_value(); }

 private:
  // Takes characters through the next line break or the end, keeping the first capacity of them
  // (the line break never) in dst.
  std::size_t TakeLine(char* dst, std::size_t capacity);

  console::Input& in_;
};

}  // namespace regline
