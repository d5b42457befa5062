// regsplit: the register of persons with the birth date asked as day, month and year.
#include "console/standard_terminal.h"
#include "dialogue/command_line.h"
#include "dialogue/out_of_memory.h"
#include "regsplit/run.h"

int main(int argc, char** argv) {
  // Static, so that the records still held at exit stay reachable for memcheck: they go with the
  // process rather than being released one by one.
  static regsplit::Register reg;
  return dialogue::EndOnLackOfMemory(regsplit::kOutOfMemory, console::StandardOutput(), [&] {
    console::StandardTerminal standard;
    const console::Arguments arguments = standard.arguments(argc, argv);
    return dialogue::Start(standard.terminal(), regsplit::kName, arguments.count, arguments.values,
                           [&] { return regsplit::Run(standard.terminal(), reg); });
  });
}
