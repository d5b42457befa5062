// The keys of a terminal's keyboard out of the bytes it sends: the escape sequences of the keys
// that move and recall, told from the bytes typed.
#pragma once

#include <cstddef>
#include <optional>

namespace console {

enum class EditKey {
  kByte,  // a byte typed, or a control code: the editor decides what it does
  kLeft,
  kRight,
  kHome,
  kEnd,
  kDelete,
  kUp,
  kDown,
  kRecallLast,  // F3
};

struct Key {
  EditKey edit;
  unsigned char byte;  // of a kByte
};

class KeyDecoder {
 public:
  // Takes the next byte from the keyboard; returns the key it ends, or nothing while it is inside
  // an escape sequence or ends one that no key here has (such a key is dropped whole). An escape
  // broken off by a control code drops what came of it and gives the control code. Cannot fail.
  std::optional<Key> Feed(unsigned char byte);

 private:
  enum class State { kText, kEscape, kSequence };
  // The key a whole sequence names (its bytes after the escape), if any.
  std::optional<EditKey> Named() const;

  static constexpr std::size_t kLongestKnown = 8;

  State state_ = State::kText;
  char sequence_[kLongestKnown] = {};
  std::size_t length_ = 0;  // of the sequence so far, which may run past what sequence_ keeps
};

}  // namespace console
