// The terminal of the process.
#include "console/standard_terminal.h"

#include <unistd.h>

namespace console {

StandardTerminal::StandardTerminal()
    : source_(STDIN_FILENO),
      sink_(STDOUT_FILENO),
      terminal_(source_, sink_, codec_, ::isatty(STDOUT_FILENO) == 1) {}

}  // namespace console
