// The terminal's own line editing for UTF-8: with IUTF8 set, backspace erases a whole character
// instead of its last byte, which would leave an invalid byte in the answer.
#pragma once

namespace console {

class Utf8LineEditing {
 public:
  // Sets IUTF8 on fd when fd is a terminal without it; leaves anything else as it is.
  explicit Utf8LineEditing(int fd);
  // Clears IUTF8 again when it was set here.
  ~Utf8LineEditing();
  Utf8LineEditing(const Utf8LineEditing&) = delete;
  Utf8LineEditing& operator=(const Utf8LineEditing&) = delete;

 private:
  int fd_;
  bool set_ = false;
};

}  // namespace console
