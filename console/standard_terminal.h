// The terminal of the process: standard input and standard output in the terminal's encoding.
#pragma once

#include "console/fd_stream.h"
#include "console/terminal.h"
#include "console/utf8_codec.h"

namespace console {

class StandardTerminal {
 public:
  // Clears the screen only when standard output is a terminal.
  StandardTerminal();

  Terminal& terminal() { return terminal_; }

 private:
  FdSource source_;
  FdSink sink_;
  Utf8Codec codec_;
  Terminal terminal_;
};

}  // namespace console
