// Whether the cursor of the screen stands at the start of a line, followed through the bytes
// written to the screen and the typing the terminal echoes there, so that a run ending mid-line
// can end the line before the shell writes its prompt.
#pragma once

#include <string_view>

#include "console/byte_stream.h"
#include "console/terminal.h"

namespace console {

class LineStart {
 public:
  bool at_start() const { return at_start_; }
  // Bytes that reached the screen: the last of them, or a screen clear, decides.
  void Shown(std::string_view bytes) {
    if (!bytes.empty()) at_start_ = bytes.back() == '\n' || bytes.ends_with(kClearScreen);
  }
  // The user ended a line, as the Enter that every console read ends with does.
  void LineEnded() { at_start_ = true; }

 private:
  bool at_start_ = true;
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
