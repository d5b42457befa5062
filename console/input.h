// Buffered input from the terminal, decoded to CP866 as a stream.
#pragma once

#include <memory>
#include <string_view>

#include "codec/codec.h"
#include "console/byte_stream.h"
#include "console/output.h"

namespace console {

class Input {
 public:
  // Flushes output before every read of source, so that whatever was written is on the screen
  // before the program waits.
  Input(ByteSource& source, codec::Codec& codec, Output& output);

  // The CP866 characters buffered, reading more when none are left; empty at end of input, and
  // once output has failed, since nobody can see the dialogue any more.
  std::string_view Peek() {
    if (begin_ == end_) Refill();
    return {begin_, static_cast<std::size_t>(end_ - begin_)};
  }
  // The characters buffered, with no read: empty when none are left. Cannot fail.
  std::string_view Buffered() const { return {begin_, static_cast<std::size_t>(end_ - begin_)}; }
  // Peek's and Buffered's text may be read up to kReadAhead characters past its end, so that a
  // reader can look at a whole word or line, or copy a whole field, with moves of fixed size; what
  // it finds there means nothing.
  static constexpr std::size_t kReadAhead = 64;
  // Drops the first n characters of what Peek returned.
  void Consume(std::size_t n) { begin_ += n; }
  // The system's reason why a read failed, or null: a failed read ends the input.
  const char* failure() const { return source_.failure(); }

 private:
  static constexpr std::size_t kRawCapacity = std::size_t{64} * 1024;
  static constexpr std::size_t kTextCapacity = std::size_t{64} * 1024;

  void Refill();

  ByteSource& source_;
  codec::Codec& codec_;
  Output& output_;
  std::unique_ptr<char[]> raw_;
  std::string_view undecoded_;  // what the last read brought that the text had no room for
  std::unique_ptr<char[]> text_;
  // What Peek gives: pointers rather than offsets, so that finding the next answer's text takes
  // no add after each Consume.
  const char* begin_;
  const char* end_;
  bool read_all_ = false;  // the source said end of input, or failed
  bool ended_ = false;     // and the codec has given all it held
};

}  // namespace console
