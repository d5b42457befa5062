// The keyboard as a stream of lines.
#include "regline/line_reader.h"

#include <algorithm>
#include <cstring>

namespace regline {

std::optional<std::size_t> LineReader::Answer(char* dst, std::size_t capacity) {
  if (in_.Peek().empty()) return std::nullopt;
  return TakeLine(dst, capacity);
}

std::optional<char> LineReader::Choice() {
  const std::string_view chunk = in_.Peek();
  if (chunk.empty()) return std::nullopt;
  const char ch = chunk.front();
  in_.Consume(1);
  TakeLine(nullptr, 0);
  return ch;
}

std::size_t LineReader::TakeLine(char* dst, std::size_t capacity) {
  std::size_t kept = 0;
  for (;;) {
    const std::string_view chunk = in_.Peek();
    if (chunk.empty()) break;  // a last line without a line break still counts
    const std::size_t end = std::min(chunk.find('\n'), chunk.size());
    const std::size_t take = std::min(end, capacity - kept);
    if (take != 0) std::memcpy(dst + kept, chunk.data(), take);
    kept += take;
    if (end != chunk.size()) {
      in_.Consume(end + 1);
      break;
    }
    in_.Consume(end);
  }
  return kept;
}

}  // namespace regline
