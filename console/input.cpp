// Buffered, decoding input from the terminal.
#include "console/input.h"

namespace console {

Input::Input(ByteSource& source, codec::Codec& codec, Output& output)
    : source_(source),
      codec_(codec),
      output_(output),
      raw_(new char[kRawCapacity]),
      // Zeroed, since the readers load up to kReadAhead bytes past the text and branch on them
      // before they mask them off: meaningless as those bytes are, they must be initialised.
      text_(new char[kTextCapacity + kReadAhead]()) {}

void Input::Refill() {
  char* const text = text_.get();
  std::size_t got_text = 0;
  while (!ended_ && got_text == 0) {
    if (undecoded_.empty() && !read_all_) {
      output_.Flush();
      if (output_.failed()) {
        ended_ = true;
        break;
      }
      const std::size_t got = source_.Read(raw_.get(), kRawCapacity);
      undecoded_ = {raw_.get(), got};
      read_all_ = got == 0;
    }
    if (!undecoded_.empty()) {
      const codec::Progress p = codec_.Decode(undecoded_, text, kTextCapacity);
      undecoded_.remove_prefix(p.read);
      got_text = p.written;
    } else {
      got_text = codec_.DecodeEnd(text, kTextCapacity);
      ended_ = got_text == 0;
    }
  }
  begin_ = text;
  end_ = begin_ + got_text;
}

}  // namespace console
