// The line of the screen the cursor stands on, followed through the bytes written to the screen
// and the typing the terminal echoes there: whether the cursor is at its start, so that a run
// ending mid-line can end the line before the shell writes its prompt, and a copy of its bytes, so
// that a question can be shown again once the program is continued after a stop.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "console/byte_stream.h"
#include "console/terminal.h"

namespace console {

class LineStart {
 public:
  bool at_start() const { return length_ == 0; }
  // The bytes shown since the line started, in the terminal's encoding; nothing at its start, and
  // nothing when the line has outgrown the copy.
  std::string_view unended() const {
    return length_ <= kKept ? std::string_view(kept_, length_) : std::string_view();
  }
  // Bytes that reached the screen: a line break or a screen clear starts a new line.
  void Shown(std::string_view bytes) {
    if (const std::size_t end = bytes.rfind('\n'); end != bytes.npos) {
      length_ = 0;
      bytes.remove_prefix(end + 1);
    }
    if (const std::size_t clear = bytes.rfind(kClearScreen); clear != bytes.npos) {
      length_ = 0;
      bytes.remove_prefix(clear + kClearScreen.size());
    }
    if (length_ < kKept) {
      std::copy_n(bytes.data(), std::min(kKept - length_, bytes.size()), kept_ + length_);
    }
    length_ += bytes.size();
  }
  // The user ended a line, as the Enter that every console read ends with does.
  void LineEnded() { length_ = 0; }

 private:
  // The programs' own unended lines, their questions even when several run together on one line,
  // take far less; a longer line is mostly typing, and is not shown again.
  static constexpr std::size_t kKept = 1024;

  char kept_[kKept];
  std::size_t length_ = 0;  // of the whole line, kept or not
};

// A sink whose bytes reach the screen.
class ShownSink final : public ByteSink {
 public:
  ShownSink(ByteSink& sink, LineStart& line) : sink_(sink), line_(line) {}
  bool Write(std::string_view bytes) override {
    if (!sink_.Write(bytes)) {
      Fail(sink_.failure());
      return false;
    }
    line_.Shown(bytes);
    return true;
  }

 private:
  ByteSink& sink_;
  LineStart& line_;
};

// A source whose bytes the terminal's line editing echoes on the screen as they are read: a line
// ended by Enter echoes its line break, one ended by the end-of-file key (Ctrl-D) echoes nothing
// of the key.
class EchoedSource final : public ByteSource {
 public:
  EchoedSource(ByteSource& source, LineStart& line) : source_(source), line_(line) {}
  std::size_t Read(char* buf, std::size_t size) override {
    const std::size_t got = source_.Read(buf, size);
    if (got == 0 && source_.failure() != nullptr) Fail(source_.failure());
    line_.Shown({buf, got});
    return got;
  }

 private:
  ByteSource& source_;
  LineStart& line_;
};

}  // namespace console
