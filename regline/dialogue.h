// The line-date dialogue: menu, add, delete, list and sort screens, run on any terminal.
#pragma once

#include "console/terminal.h"
#include "core/line_record.h"
#include "core/register.h"

namespace regline {

using Register = reg::Register<reg::line::inform>;

// The exit status of a run that found no storage for a new record.
inline constexpr int kHeapOverflow = 203;

// Resets the register and runs the menu loop until the choice 0 or the end of input (status 0)
// or until no storage is left for a new record (the run-time error 203 is written, status 203).
// Everything written is flushed on return. The records stay in the register, owned by the caller.
int Run(console::Terminal& terminal, Register& reg);

}  // namespace regline
