// The split-date dialogue: menu, add, delete, list and sort screens, run on any terminal.
#pragma once

#include <string_view>

#include "console/terminal.h"
#include "core/register.h"
#include "core/split_record.h"
#include "dialogue/out_of_memory.h"

namespace regsplit {

using Register = reg::Register<reg::split::inform>;

// The program's name, which starts its own lines on standard error and its usage.
inline constexpr std::string_view kName = "regsplit";

// When memory runs out, the program ends with status 1 and writes nothing more.
inline constexpr dialogue::OutOfMemoryEnding kOutOfMemory = {1, ""};

// Resets the register and runs the menu loop until the choice 0 or the end of input (status 0),
// or until a read or a write fails (status 1, with a diagnostic line on the terminal's error
// stream). A failed allocation throws std::bad_alloc, for dialogue::EndOnLackOfMemory with
// kOutOfMemory. Everything written is flushed on return. The records stay in the register, owned
// by the caller.
int Run(console::Terminal& terminal, Register& reg);

}  // namespace regsplit
