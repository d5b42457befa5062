// The keyboard as a stream of words.
#include "regsplit/word_reader.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>

#include "bytes/small_copy.h"

namespace regsplit {
namespace {

// The first character in [begin, end) that is a blank, or that is not, as blank says; or end.
// Reads up to 15 characters past end, as Input allows.
const char* FindFirst(const char* begin, const char* end, bool blank) {
  for (; begin < end; begin += 16) {
    const unsigned blanks = BlankMask(begin);
    if (const unsigned found = blank ? blanks : ~blanks & 0xFFFF) {
      return std::min(begin + std::countr_zero(found), end);
    }
  }
  return end;
}

}  // namespace

bool WordReader::SkipBlanks() {
  for (;;) {
    const std::string_view chunk = in_.Peek();
    if (chunk.empty()) return false;
    const char* const word = FindFirst(chunk.data(), chunk.data() + chunk.size(), false);
    in_.Consume(static_cast<std::size_t>(word - chunk.data()));
    if (word != chunk.data() + chunk.size()) return true;
  }
}

std::optional<std::size_t> WordReader::AnswerAcrossReads(char* dst, std::size_t capacity) {
  if (!SkipBlanks()) return std::nullopt;
  return TakeWord(dst, capacity);
}

std::size_t WordReader::TakeWord(char* dst, std::size_t capacity) {
  std::size_t kept = 0;
  for (;;) {
    const std::string_view chunk = in_.Peek();
    if (chunk.empty()) break;  // a word cut off by the end of input still counts
    const char* const end = FindFirst(chunk.data(), chunk.data() + chunk.size(), true);
    const auto length = static_cast<std::size_t>(end - chunk.data());
    // Consumed before the copy, whose stores the compiler must assume may reach the input.
    in_.Consume(length);
    const std::size_t take = std::min(length, capacity - kept);
    reg::SmallCopy(dst + kept, chunk.data(), take);
    kept += take;
    if (end != chunk.data() + chunk.size()) break;
  }
  return kept;
}

WordReader::Number WordReader::Integer(int& value) {
  if (!SkipBlanks()) return Number::kEnd;
  std::string_view chunk = in_.Peek();
  const bool negative = chunk.front() == '-';
  if (negative || chunk.front() == '+') {
    in_.Consume(1);
    chunk = in_.Peek();
  }
  long long magnitude = 0;
  bool digits = false;
  while (!chunk.empty() && chunk.front() >= '0' && chunk.front() <= '9') {
    digits = true;
    // Saturate: one past the int range is enough to know it does not fit.
    magnitude =
        std::min(magnitude * 10 + (chunk.front() - '0'), static_cast<long long>(INT_MAX) + 2);
    in_.Consume(1);
    chunk = in_.Peek();
  }
  if (!digits) {
    TakeWord(nullptr, 0);
    return Number::kNoChoice;
  }
  const long long signed_value = negative ? -magnitude : magnitude;
  if (signed_value < INT_MIN || signed_value > INT_MAX) return Number::kNoChoice;
  value = static_cast<int>(signed_value);
  return Number::kRead;
}

}  // namespace regsplit
