// Buffered output to the terminal: CP866 text is encoded on the way in, and the buffer reaches
// the sink only when it is full, when the input side is about to wait, or on Flush.
#pragma once

#include <memory>
#include <string_view>

#include "bytes/small_copy.h"
#include "codec/codec.h"
#include "console/byte_stream.h"

namespace console {

class Output {
 public:
  Output(ByteSink& sink, const codec::Codec& codec);
  // Flushes, so that what a run wrote reaches the sink even when the run ends by an exception.
  ~Output() { Flush(); }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // Writes CP866 text, encoded for the terminal. Cannot fail; see failed().
  void Write(std::string_view cp866) {
    const codec::Progress p = codec_.Encode(cp866, buf_.get() + used_, kCapacity - used_);
    used_ += p.written;
    if (p.read != cp866.size()) WriteRest(cp866.substr(p.read));
  }
  // Writes bytes already in the terminal encoding, such as constant texts encoded once; always
  // inlined, as SmallCopy is, since every prompt takes it. Cannot fail; see failed().
  [[gnu::always_inline]] void WriteEncoded(std::string_view bytes) {
    if (bytes.size() <= kCapacity - used_) {
      reg::SmallCopy(buf_.get() + used_, bytes.data(), bytes.size());
      used_ += bytes.size();
    } else {
      WriteEncodedPastEnd(bytes);
    }
  }
  // Hands everything buffered to the sink.
  void Flush();
  // True once the sink refused bytes; everything written since is dropped.
  bool failed() const { return failed_; }
  // The system's reason why the sink refused bytes, or null.
  const char* failure() const { return failed_ ? sink_.failure() : nullptr; }

  const codec::Codec& codec() const { return codec_; }

 private:
  static constexpr std::size_t kCapacity = std::size_t{256} * 1024;
  static_assert(kCapacity >= codec::Codec::kLongestEncoding, "an empty buffer takes any character");

  // Write of the part that the buffer had no room left for.
  void WriteRest(std::string_view cp866);
  // WriteEncoded of more bytes than the buffer has room left for.
  void WriteEncodedPastEnd(std::string_view bytes);

  ByteSink& sink_;
  const codec::Codec& codec_;
  std::unique_ptr<char[]> buf_;
  std::size_t used_ = 0;
  bool failed_ = false;
};

}  // namespace console
