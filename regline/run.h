// The line-date dialogue: menu, add, delete, list and sort screens, run on any terminal.
#pragma once

#include <string_view>

#include "console/terminal.h"
#include "core/line_record.h"
#include "core/register.h"
#include "dialogue/out_of_memory.h"

namespace regline {

using Register = reg::Register<reg::line::inform>;

// The program's name, which starts its own lines on standard error and its usage.
inline constexpr std::string_view kName = "regline";

// When memory runs out, the program reports the run-time error 203, heap overflow, and ends with
// that status; the code location is the add screen's.
inline constexpr dialogue::OutOfMemoryEnding kOutOfMemory = {203,
                                                             "Runtime error 203 at 0001:0000.\n"};

// Resets the register and runs the menu loop until the choice 0 or the end of input (status 0),
// or until a read or a write fails (status 1, with a diagnostic line on the terminal's error
// stream). A failed allocation throws std::bad_alloc, for dialogue::EndOnLackOfMemory with
// kOutOfMemory. Everything written is flushed on return. The records stay in the register, owned
// by the caller.
int Run(console::Terminal& terminal, Register& reg);

}  // namespace regline
