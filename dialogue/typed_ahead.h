// Answers typed ahead: when the answers to several questions are all among the characters
// already buffered, they are found from one mask of 64 characters, so that each answer's search
// waits only on a shift of that mask, not on loads from where the answer before it ended.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "console/input.h"
#include "core/text.h"

namespace dialogue {

// Where a reader found an answer in a mask of 64 characters: its first character, its length,
// and the character that ends it (64 when none does in the mask).
struct Found {
  std::size_t start, length, end;
};

// Reader: Marks(p), the mask of the 64 characters at p that end an answer (bit i for p[i]);
// Next(marks, p), the Found of the answer at the front of marks, where the marks of characters
// not yet looked at are zero; kTakesEnd, whether the character that ends an answer is taken
// with it.
template <class Reader>
class TypedAheadScan {
 public:
  explicit TypedAheadScan(std::string_view buffered)
      : base_(buffered.data()), left_(buffered.size()), marks_(Reader::Marks(base_)) {}

  // The next answer into field, as the reader's Answer would take it; false, with the field's
  // storage perhaps written, when it is not wholly among the characters buffered.
  template <std::size_t N>
  [[gnu::always_inline]] bool Take(reg::Text<N>& field) {
    // The attribute, since an answer's lambda left out of line takes the scan through memory.
    return field.fill([this](char* dst, std::size_t capacity)
                          __attribute__((always_inline)) { return Answer<N>(dst, capacity); });
  }
  const char* end() const { return base_; }

 private:
  static constexpr std::size_t kMarks = 64;

  template <std::size_t kSize>
  [[gnu::always_inline]] std::optional<std::size_t> Answer(char* dst, std::size_t capacity) {
    Found f = Reader::Next(marks_, base_);
    if (f.end >= kMarks) {
      // The answer runs past the characters looked at: the marks of 64 from its start.
      if (f.start >= left_) return std::nullopt;
      base_ += f.start, left_ -= f.start;
      marks_ = Reader::Marks(base_);
      f = Reader::Next(marks_, base_);
      if (f.end >= kMarks) return std::nullopt;
    }
    // Marks at or past the end of what is buffered mean nothing.
    if (f.end >= left_) return std::nullopt;
    // A move of the field's whole size, as Answer's; the read-ahead covers it.
    static_assert(kSize <= console::Input::kReadAhead, "the move stays within the read-ahead");
    std::memcpy(dst, base_ + f.start, kSize);
    constexpr std::size_t kEnd = Reader::kTakesEnd ? 1 : 0;
    marks_ = marks_ >> f.end >> kEnd;
    base_ += f.end + kEnd, left_ -= f.end + kEnd;
    return std::min(f.length, capacity);
  }

  const char* base_;  // the characters the marks are of start here
  std::size_t left_;  // characters buffered from base_ on
  std::uint64_t marks_;
};

// Reads an answer into each field in turn, as the reader's Answer would one after another, when
// every one of them is among the characters buffered: then they are consumed and true returned.
// Otherwise nothing is consumed, false is returned, and the fields' storage may have been
// written. Never reads, so that no prompt waits behind a read. Inlined, so that the scan stays
// in registers.
template <class Reader, std::size_t... N>
[[gnu::always_inline]] inline bool TakeTypedAhead(console::Input& in, reg::Text<N>&... fields) {
  const std::string_view buffered = in.Buffered();
  TypedAheadScan<Reader> scan(buffered);
  if (!(scan.Take(fields) && ...)) return false;
  in.Consume(static_cast<std::size_t>(scan.end() - buffered.data()));
  return true;
}

}  // namespace dialogue
