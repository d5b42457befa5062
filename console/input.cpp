// Buffered, decoding input from the terminal.
#include "console/input.h"

namespace console {

Input::Input(ByteSource& source, Codec& codec, Output& output)
    : source_(source),
      codec_(codec),
      output_(output),
      // Zeroed, so that the buffers are resident from the start and a long answer that fills
      // them costs no more memory than a short one.
      raw_(new char[kRawCapacity]()),
      text_(new char[kRawCapacity + Codec::kMaxPending + kReadAhead]()) {}

void Input::Refill() {
  begin_ = end_ = 0;
  while (!ended_ && end_ == 0) {
    output_.Flush();
    if (output_.failed()) {
      ended_ = true;
      break;
    }
    const std::size_t got = source_.Read(raw_.get(), kRawCapacity);
    if (got == 0) {
      end_ = codec_.DecodeEnd(text_.get());
      ended_ = true;
    } else {
      end_ = codec_.Decode({raw_.get(), got}, text_.get());
    }
  }
}

}  // namespace console
