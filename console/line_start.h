// The line of the screen the cursor stands on, followed through the bytes written to the screen
// and the typing the terminal echoes there: whether the cursor is at its start, so that a run
// ending mid-line can end the line before the shell writes its prompt, and a copy of its bytes, or
// of the whole screen while it is short, so that a question or the menu can be shown again once
// the program is continued after a stop.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "console/byte_stream.h"
#include "console/terminal.h"

namespace console {

class LineStart {
 public:
  bool at_start() const { return line_ == 0; }
  // The bytes shown since the line started, in the terminal's encoding; nothing at its start, and
  // nothing when the line has outgrown the copy.
  std::string_view unended() const {
    return line_ <= kept_ ? std::string_view(kept_bytes_ + kept_ - line_, line_)
                          : std::string_view();
  }
  // What a continue after a stop shows again: the line under the cursor, or, at the start of a
  // line, the whole screen since its clear (the menu) while the copy holds it all.
  std::string_view shown_again() const {
    if (!at_start()) return unended();
    return whole_screen_ ? std::string_view(kept_bytes_, kept_) : std::string_view();
  }
  // Bytes that reached the screen: a line break or a screen clear starts a new line, a clear a new
  // screen.
  void Shown(std::string_view bytes) {
    // A clear further back than the copy's size leaves a screen too long to keep whole, and the
    // line after it longer than the copy, unless a line break follows: it need not be looked for.
    const std::size_t searched = bytes.size() - std::min(bytes.size(), kKept + kClearScreen.size());
    if (const std::size_t clear = bytes.substr(searched).rfind(kClearScreen); clear != bytes.npos) {
      whole_screen_ = true;
      kept_ = line_ = 0;
      bytes.remove_prefix(searched + clear + kClearScreen.size());
    }
    const std::size_t end = bytes.rfind('\n');
    if (whole_screen_ && bytes.size() > kKept - kept_) {
      // The screen outgrows the copy: from here on only its line is kept.
      whole_screen_ = false;
      std::copy(kept_bytes_ + kept_ - line_, kept_bytes_ + kept_, kept_bytes_);
      kept_ = line_;
    }
    if (whole_screen_) {
      std::copy(bytes.begin(), bytes.end(), kept_bytes_ + kept_);
      kept_ += bytes.size();
      line_ = end == bytes.npos ? line_ + bytes.size() : bytes.size() - end - 1;
      return;
    }
    if (end != bytes.npos) {
      kept_ = line_ = 0;
      bytes.remove_prefix(end + 1);
    }
    const std::size_t copied = std::min(kKept - kept_, bytes.size());
    std::copy_n(bytes.data(), copied, kept_bytes_ + kept_);
    kept_ += copied;
    line_ += bytes.size();
  }
  // The user ended a line, as the Enter that every console read ends with does.
  void LineEnded() {
    whole_screen_ = false;
    kept_ = line_ = 0;
  }

 private:
  // The programs' own unended lines, their questions even when several run together on one line,
  // take far less, and so does the menu; a longer line is mostly typing, and is not shown again.
  static constexpr std::size_t kKept = 1024;

  char kept_bytes_[kKept];
  std::size_t kept_ = 0;      // bytes in the copy: the screen's, or its line's first ones
  std::size_t line_ = 0;      // of the whole line, kept or not
  bool whole_screen_ = true;  // the copy holds the screen since its clear, not only its line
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
