// The terminal of the process: standard input and standard output in the terminal's encoding.
#pragma once

#include <memory>
#include <optional>

#include "console/codec.h"
#include "console/fd_stream.h"
#include "console/terminal.h"
#include "console/utf8_line_editing.h"

namespace console {

class StandardTerminal {
 public:
  // Speaks the encoding of the locale; clears the screen only when standard output is a
  // terminal; on a UTF-8 terminal, makes backspace erase whole characters until destroyed.
  StandardTerminal();

  Terminal& terminal() { return terminal_; }

 private:
  FdSource source_;
  FdSink sink_;
  std::unique_ptr<Codec> codec_;
  std::optional<Utf8LineEditing> line_editing_;
  Terminal terminal_;
};

}  // namespace console
