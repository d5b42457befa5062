// The keyboard as a stream of words.
#include "regsplit/word_reader.h"

#include <algorithm>
#include <array>
#include <climits>

#include "core/small_copy.h"

namespace regsplit {
namespace {

// IsBlank by table: one load and one test a character, where the searches run longest.
constexpr std::array<bool, 256> kBlanks = [] {
  std::array<bool, 256> blanks{};
  for (unsigned c = 0; c < blanks.size(); ++c) blanks[c] = IsBlank(static_cast<char>(c));
  return blanks;
}();
// A lambda rather than the function's address, so that the searches inline the test.
constexpr auto kBlank = [](char c) { return kBlanks[static_cast<unsigned char>(c)]; };

}  // namespace

bool WordReader::SkipBlanks() {
  for (;;) {
    const std::string_view chunk = in_.Peek();
    if (chunk.empty()) return false;
    const auto word = std::find_if_not(chunk.begin(), chunk.end(), kBlank);
    in_.Consume(static_cast<std::size_t>(word - chunk.begin()));
    if (word != chunk.end()) return true;
  }
}

std::optional<std::size_t> WordReader::Answer(char* dst, std::size_t capacity) {
  if (!SkipBlanks()) return std::nullopt;
  return TakeWord(dst, capacity);
}

std::size_t WordReader::TakeWord(char* dst, std::size_t capacity) {
  std::size_t kept = 0;
  for (;;) {
    const std::string_view chunk = in_.Peek();
    if (chunk.empty()) break;  // a word cut off by the end of input still counts
    const auto end = std::find_if(chunk.begin(), chunk.end(), kBlank);
    const auto length = static_cast<std::size_t>(end - chunk.begin());
    // Consumed before the copy, whose stores the compiler must assume may reach the input.
    in_.Consume(length);
    const std::size_t take = std::min(length, capacity - kept);
    reg::SmallCopy(dst + kept, chunk.data(), take);
    kept += take;
    if (end != chunk.end()) break;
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
