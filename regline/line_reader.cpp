// The keyboard as a stream of lines.
#include "regline/line_reader.h"

#include <algorithm>

#include "bytes/small_copy.h"

namespace regline {

std::optional<char> LineReader::Choice() {
  std::string_view chunk = in_.Peek();
  if (chunk.empty()) return std::nullopt;
  char ch = chunk.front();
  in_.Consume(1);
  if (ch == '\r') {
    // The line feed may arrive with the next read.
    chunk = in_.Peek();
    if (!chunk.empty() && chunk.front() == '\n') {
      in_.Consume(1);
      ch = '\n';
    }
  }
  Pause();
  return ch;
}

std::size_t LineReader::TakeLine(char* dst, std::size_t capacity) {
  std::size_t kept = 0;
  std::size_t length = 0;  // characters of the line so far, all kept or not
  bool after_cr = false;   // the last of them is a CR, which a line feed makes its line break
  for (;;) {
    const std::string_view chunk = in_.Peek();
    if (chunk.empty()) break;  // a last line without a line break still counts, CR and all
    const std::size_t end = std::min(chunk.find('\n'), chunk.size());
    const std::size_t take = std::min(end, capacity - kept);
    reg::SmallCopy(dst + kept, chunk.data(), take);
    kept += take;
    length += end;
    if (end != 0) after_cr = chunk[end - 1] == '\r';
    if (end != chunk.size()) {
      if (after_cr) kept = std::min(kept, length - 1);
      in_.Consume(end + 1);
      break;
    }
    in_.Consume(end);
  }
  return kept;
}

}  // namespace regline
