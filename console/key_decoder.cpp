// The keys of a terminal's keyboard.
#include "console/key_decoder.h"

#include <string_view>

namespace console {
namespace {

constexpr unsigned char kEscape = 0x1B;

struct Sequence {
  std::string_view after_escape;
  EditKey key;
};

// What the terminals of today send for each key: xterm and its kin in either cursor-key mode,
// rxvt, and the Linux console.
constexpr Sequence kSequences[] = {
    {"[D", EditKey::kLeft},         {"OD", EditKey::kLeft},        {"[C", EditKey::kRight},
    {"OC", EditKey::kRight},        {"[A", EditKey::kUp},          {"OA", EditKey::kUp},
    {"[B", EditKey::kDown},         {"OB", EditKey::kDown},        {"[H", EditKey::kHome},
    {"OH", EditKey::kHome},         {"[1~", EditKey::kHome},       {"[7~", EditKey::kHome},
    {"[F", EditKey::kEnd},          {"OF", EditKey::kEnd},         {"[4~", EditKey::kEnd},
    {"[8~", EditKey::kEnd},         {"[3~", EditKey::kDelete},     {"OR", EditKey::kRecallLast},
    {"[13~", EditKey::kRecallLast}, {"[[C", EditKey::kRecallLast},
};

constexpr bool IsControl(unsigned char byte) {
  return byte < 0x20 || byte == 0x7F;
}

}  // namespace

std::optional<EditKey> KeyDecoder::Named() const {
  if (length_ > kLongestKnown) return std::nullopt;
  const std::string_view sequence(sequence_, length_);
  for (const Sequence& s : kSequences) {
    if (s.after_escape == sequence) return s.key;
  }
  return std::nullopt;
}

std::optional<Key> KeyDecoder::Feed(unsigned char byte) {
  if (state_ != State::kText && (IsControl(byte) || byte >= 0x80)) {
    // A second escape starts a sequence anew; anything else breaks the sequence off.
    state_ = byte == kEscape ? State::kEscape : State::kText;
    length_ = 0;
    if (byte == kEscape) return std::nullopt;
    return Key{EditKey::kByte, byte};
  }
  if (state_ == State::kText) {
    if (byte != kEscape) return Key{EditKey::kByte, byte};
    state_ = State::kEscape;
    length_ = 0;
    return std::nullopt;
  }
  if (length_ < kLongestKnown) sequence_[length_] = static_cast<char>(byte);
  ++length_;
  bool ended = false;
  if (state_ == State::kEscape) {
    // ESC [ and ESC O start a sequence with parameters; ESC and any other character (Alt with
    // a key) is a whole key.
    ended = byte != '[' && byte != 'O';
    state_ = State::kSequence;
  } else {
    // Parameters and intermediates run from 0x20 to 0x3F; a final byte ends the sequence, but for
    // the Linux console's ESC [ [ that its function keys start with.
    const bool console_function_key = length_ == 2 && sequence_[0] == '[' && byte == '[';
    ended = byte >= 0x40 && !console_function_key;
  }
  if (!ended) return std::nullopt;
  state_ = State::kText;
  const std::optional<EditKey> named = Named();
  length_ = 0;
  if (!named) return std::nullopt;
  return Key{*named, 0};
}

}  // namespace console
