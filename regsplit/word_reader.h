// The keyboard as a stream of words: blanks separate words and are skipped, so several answers
// may share a line and empty lines are passed over.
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

namespace regsplit {

// Space, tab, line feed, carriage return, vertical tab and form feed; every other byte, all
// Cyrillic letters among them, belongs to a word.
constexpr bool IsBlank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Which of the 16 characters at p are blanks, one bit each, the first lowest. Cannot fail.
inline unsigned BlankMask(const char* p) {
  return reg::RangeMask(p, '\t', '\r') | reg::EqualMask(p, ' ');
}

class WordReader {
 public:
  explicit WordReader(console::Input& in) : in_(in) {}

  // An answer is a word: skips blanks and reads the next word, keeping its first capacity
  // characters in dst and discarding the rest of it; the blank that ends it stays in the stream.
  // All capacity characters of dst may be written. Returns the length kept, or none when input
  // ended before the word began. A template, and always inlined, so that capacity is a constant and
  // the copy a fixed move: as a parameter, even an inlined one, it was seen to reach the copy as a
  // variable, which made the copy a library call.
  template <std::size_t capacity>
  [[gnu::always_inline]] std::optional<std::size_t> Answer(char* dst) {
    // Nearly every word starts and ends, blank included, among the first 32 characters buffered:
    // found from one mask of them and copied by a move of the field's size.
    const std::string_view chunk = in_.Peek();
    const Span word = WordIn(chunk);
    if (word.end < std::min(chunk.size(), kWindow) && capacity <= console::Input::kReadAhead) {
      // Consumed before the copy, whose stores the compiler must assume may reach the input.
      in_.Consume(word.end);
      if constexpr (capacity != 0) std::memcpy(dst, chunk.data() + word.start, capacity);
      return std::min<std::size_t>(word.end - word.start, capacity);
    }
    return AnswerAcrossReads(dst, capacity);
  }

  // Answer into each field in turn, when all the words are already buffered (TakeTypedAhead).
  template <std::size_t... N>
  [[gnu::always_inline]] bool TypedAhead(reg::Text<N>&... fields) {
    return dialogue::TakeTypedAhead<WordReader>(in_, fields...);
  }
  // TakeTypedAhead's view of a word: it ends at a blank, which is left in the stream.
  static std::uint64_t Marks(const char* p) {
    return BlankMask(p) | std::uint64_t{BlankMask(p + 16)} << 16 |
           std::uint64_t{BlankMask(p + 32)} << 32 | std::uint64_t{BlankMask(p + 48)} << 48;
  }
  static dialogue::Found Next(std::uint64_t blanks, const char*) {
    const auto start = static_cast<std::size_t>(std::countr_zero(~blanks));
    // As in WordIn: the add carries through the blanks before the word.
    const auto end = static_cast<std::size_t>(std::countr_zero(blanks & (blanks + 1)));
    return {start, end - start, end};
  }
  static constexpr bool kTakesEnd = false;

  // The pause: reads one word and discards it. False when input ended before the word began.
  // Its field of size 0 has no copy at all, so that no copy is ever handed the null pointer.
  bool Pause() { return Answer<0>(nullptr).has_value(); }

  enum class Number { kRead, kNoChoice, kEnd };
  // Skips blanks and reads an optionally signed decimal number; the character after its digits
  // stays in the stream. kNoChoice when no digit follows the sign (the word is then discarded up
  // to the next blank) or the number does not fit an int.
  Number Integer(int& value);

 private:
  // Where the first word of a chunk starts and ends, as offsets, when both are among its first
  // kWindow characters; an end of kWindow or more when they are not.
  struct Span {
    std::size_t start, end;
  };
  static constexpr std::size_t kWindow = 32;
  static_assert(kWindow <= console::Input::kReadAhead, "the masks read within the read-ahead");
  static Span WordIn(std::string_view chunk) {
    // A blank just past the window stops the search for the end there.
    const std::uint64_t blanks = BlankMask(chunk.data()) |
                                 std::uint64_t{BlankMask(chunk.data() + 16)} << 16 |
                                 std::uint64_t{1} << kWindow;
    const int start = std::countr_zero(~blanks);  // kWindow + 1 when the window is all blanks
    // Adding one carries through the blanks before the word and stops at its first character,
    // so the lowest blank left is the one after it: the end waits on one add, not on the start.
    const int end = std::countr_zero(blanks & (blanks + 1));
    return {static_cast<std::size_t>(start), static_cast<std::size_t>(end)};
  }

  // Answer, for a word that is long, far off, or not yet wholly read.
  std::optional<std::size_t> AnswerAcrossReads(char* dst, std::size_t capacity);
  // Skips blanks; false at end of input.
  bool SkipBlanks();
  // Takes characters up to the next blank or the end, keeping the first capacity of them in dst.
  std::size_t TakeWord(char* dst, std::size_t capacity);

  console::Input& in_;
};

}  // namespace regsplit
