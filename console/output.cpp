// Buffered, encoding output to the terminal.
#include "console/output.h"

#include <cstring>

namespace console {

Output::Output(ByteSink& sink, const codec::Codec& codec)
    : sink_(sink), codec_(codec), buf_(new char[kCapacity]) {}

void Output::WriteRest(std::string_view cp866) {
  while (!cp866.empty()) {
    Flush();
    // The flush left the buffer empty, so at least one character fits and each round moves on.
    const codec::Progress p = codec_.Encode(cp866, buf_.get(), kCapacity);
    used_ = p.written;
    cp866.remove_prefix(p.read);
  }
}

void Output::WriteEncodedPastEnd(std::string_view bytes) {
  Flush();
  // Flushed first to keep the order; bytes too many even for the empty buffer go straight to the
  // sink.
  if (bytes.size() > kCapacity) {
    if (!failed_) failed_ = !sink_.Write(bytes);
    return;
  }
  std::memcpy(buf_.get() + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
}

void Output::Flush() {
  if (used_ != 0 && !failed_) failed_ = !sink_.Write({buf_.get(), used_});
  // Emptied after a failure too, so that later writes still find room.
  used_ = 0;
}

}  // namespace console
