// The keyboard as a stream of words.
#include "regsplit/word_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>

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

// The first blank in [begin, end), or end. Every blank is below '!', which almost no byte of a word
// is, so eight bytes at a time are passed over until one of them is.
const char* FindBlank(const char* begin, const char* end) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  if constexpr (std::endian::native == std::endian::little) {
    while (end - begin >= 8) {
      std::uint64_t x;
      std::memcpy(&x, begin, 8);
      // The lowest byte below '!' sets the high bit of its own byte in low; bytes past it may
      // too, by the borrow, and are looked at one by one.
      const std::uint64_t low = (x - '!' * kOnes) & ~x & 0x80 * kOnes;
      if (low == 0) {
        begin += 8;
        continue;
      }
      begin += std::countr_zero(low) / 8;
      if (kBlank(*begin)) return begin;
      ++begin;
    }
  }
  return std::find_if(begin, end, kBlank);
}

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
    const char* const end = FindBlank(chunk.data(), chunk.data() + chunk.size());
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
