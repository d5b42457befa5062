// The keyboard as a stream of words: blanks separate words and are skipped, so several answers
// may share a line and empty lines are passed over.
#pragma once

#include <cstddef>
#include <optional>

#include "console/input.h"

namespace regsplit {

// Space, tab, line feed, carriage return, vertical tab and form feed; every other byte, all
// Cyrillic letters among them, belongs to a word.
constexpr bool IsBlank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

class WordReader {
 public:
  explicit WordReader(console::Input& in) : in_(in) {}

  // An answer is a word: skips blanks and reads the next word, keeping its first capacity
  // characters in dst and discarding the rest of it; the blank that ends it stays in the stream.
  // Returns the length kept, or none when input ended before the word began.
  std::optional<std::size_t> Answer(char* dst, std::size_t capacity);

  // The pause: reads one word and discards it. False when input ended before the word began.
  bool Pause() { return Answer(nullptr, 0).has_value(); }

  enum class Number { kRead, kNoChoice, kEnd };
  // Skips blanks and reads an optionally signed decimal number; the character after its digits
  // stays in the stream. kNoChoice when no digit follows the sign (the word is then discarded up
  // to the next blank) or the number does not fit an int.
  Number Integer(int& value);

 private:
  // Skips blanks; false at end of input.
  bool SkipBlanks();
  // Takes characters up to the next blank or the end, keeping the first capacity of them in dst.
  std::size_t TakeWord(char* dst, std::size_t capacity);

  console::Input& in_;
};

}  // namespace regsplit
