// Buffered, encoding output to the terminal.
#include "console/output.h"

#include <algorithm>
#include <cstring>

namespace console {

Output::Output(ByteSink& sink, const Codec& codec)
    : sink_(sink), codec_(codec), width_(codec.MaxEncodedLength()), buf_(new char[kCapacity]) {}

void Output::WriteInPieces(std::string_view cp866) {
  while (!cp866.empty()) {
    if (kCapacity - used_ < width_) Flush();
    const std::size_t n = std::min(cp866.size(), (kCapacity - used_) / width_);
    used_ += codec_.Encode(cp866.substr(0, n), buf_.get() + used_);
    cp866.remove_prefix(n);
  }
}

void Output::WriteEncodedPastEnd(std::string_view bytes) {
  Flush();
  if (bytes.size() > kCapacity) {
    if (!failed_) failed_ = !sink_.Write(bytes);
    return;
  }
  std::memcpy(buf_.get() + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
}

void Output::Flush() {
  if (used_ != 0 && !failed_) failed_ = !sink_.Write({buf_.get(), used_});
  used_ = 0;
}

}  // namespace console
