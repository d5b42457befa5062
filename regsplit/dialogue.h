// The split-date dialogue: menu, add, delete, list and sort screens, run on any terminal.
#pragma once

#include "console/terminal.h"
#include "core/register.h"
#include "core/split_record.h"

namespace regsplit {

using Register = reg::Register<reg::split::inform>;

// Resets the register and runs the menu loop until the choice 0 or the end of input (status 0)
// or until no storage is left for a new record (status 1, nothing more written). Everything
// written is flushed on return. The records stay in the register, owned by the caller.
int Run(console::Terminal& terminal, Register& reg);

}  // namespace regsplit
