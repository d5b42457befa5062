// The keyboard as a stream of lines: every answer takes one line, whatever it holds. A line ends
// with a line feed, or with CR LF as a file saved on Windows has it: a CR that a line feed
// follows belongs to the line break, any other CR to the line.
#pragma once

#include <cstddef>
#include <optional>

#include "console/input.h"

namespace regline {

class LineReader {
 public:
  explicit LineReader(console::Input& in) : in_(in) {}

  // An answer is a line: reads the next line, keeping its first capacity characters in dst and
  // discarding the rest through the line break; a last line without one still counts. Returns
  // the length kept, or none when input ended before the line began.
  std::optional<std::size_t> Answer(char* dst, std::size_t capacity);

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
