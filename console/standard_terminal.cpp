// The terminal of the process.
#include "console/standard_terminal.h"

#include <unistd.h>

#include "console/terminal_codec.h"
#include "console/utf8_codec.h"

namespace console {

StandardTerminal::StandardTerminal()
    : source_(STDIN_FILENO),
      sink_(STDOUT_FILENO),
      codec_(CodecForCodeset(LocaleCodeset())),
      terminal_(source_, sink_, *codec_, ::isatty(STDOUT_FILENO) == 1) {
  // The kernel's line editing knows UTF-8 only when told; single-byte codesets need nothing.
  if (dynamic_cast<const Utf8Codec*>(codec_.get()) != nullptr) line_editing_.emplace(STDIN_FILENO);
}

}  // namespace console
