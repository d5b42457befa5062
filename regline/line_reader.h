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

#include "bytes/byte_mask.h"
#include "console/input.h"
#include "core/text.h"
#include "dialogue/typed_ahead.h"

namespace regline {

class LineReader {
 public:
  explicit LineReader(console::Input& in) : in_(in) {}

  // An answer is a line: reads the next line, keeping its first capacity characters in dst and
  // discarding the rest through the line break; a last line without one still counts. All
  // capacity characters of dst may be written. Returns the length kept, or none when input ended
  // before the line began. A template, and always inlined, so that capacity is a constant and the
  // copy a fixed move: as a parameter, even an inlined one, it was seen to reach the copy as a
  // variable, which made the copy a library call.
  template <std::size_t capacity>
  [[gnu::always_inline]] std::optional<std::size_t> Answer(char* dst) {
    // Nearly every line ends among the first kWindow characters buffered: found from one mask of
    // them.
    const std::string_view chunk = in_.Peek();
    const char* const p = chunk.data();
    const std::uint64_t breaks = reg::EqualMask(p, '\n') | reg::EqualMask(p + 16, '\n') << 16;
    const auto end = static_cast<std::size_t>(std::countr_zero(breaks));
    if (end < std::min(chunk.size(), kWindow) && capacity <= console::Input::kReadAhead) {
      // Consumed before the copy, whose stores the compiler must assume may reach the input.
      in_.Consume(end + 1);
      const std::size_t length = end != 0 && p[end - 1] == '\r' ? end - 1 : end;
      if constexpr (capacity != 0) std::memcpy(dst, p, capacity);
      return std::min(length, capacity);
    }
    if (chunk.empty()) return std::nullopt;
    return TakeLine(dst, capacity);
  }

  // Answer into each field in turn, when all the lines are already buffered (TakeTypedAhead).
  template <std::size_t... N>
  [[gnu::always_inline]] bool TypedAhead(reg::Text<N>&... fields) {
    return dialogue::TakeTypedAhead<LineReader>(in_, fields...);
  }
  // TakeTypedAhead's view of a line: it ends at a line feed, taken with it, and a CR before that
  // belongs to the line break.
  static std::uint64_t Marks(const char* p) {
    return reg::EqualMask(p, '\n') | std::uint64_t{reg::EqualMask(p + 16, '\n')} << 16 |
           std::uint64_t{reg::EqualMask(p + 32, '\n')} << 32 |
           std::uint64_t{reg::EqualMask(p + 48, '\n')} << 48;
  }
  static dialogue::Found Next(std::uint64_t breaks, const char* p) {
    const auto end = static_cast<std::size_t>(std::countr_zero(breaks));
    return {0, end != 0 && end < 64 && p[end - 1] == '\r' ? end - 1 : end, end};
  }
  static constexpr bool kTakesEnd = true;

  // Takes the next character, then discards the rest of its line. When that character is the
  // line break of an empty line (given as '\n', CR LF alike), the discard takes the whole next
  // line. None at end of input.
  std::optional<char> Choice();

  // The pause: discards input through the next line break. False when input ended before the line
  // began.
  // Its field of size 0 has no copy at all, so that no copy is ever handed the null pointer.
  bool Pause() { return Answer<0>(nullptr).has_value(); }

 private:
  // The characters the masks of an answer look at, past what Peek gives where it gives fewer.
  static constexpr std::size_t kWindow = 32;
  static_assert(kWindow <= console::Input::kReadAhead, "the masks read within the read-ahead");

  // Takes characters through the next line break or the end, keeping the first capacity of them
  // (the line break never) in dst.
  std::size_t TakeLine(char* dst, std::size_t capacity);

  console::Input& in_;
};

}  // namespace regline
