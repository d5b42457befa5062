// regline: the register of persons with the birth date typed as one line.
#include "console/standard_terminal.h"
#include "dialogue/command_line.h"
#include "dialogue/out_of_memory.h"
#include "regline/run.h"

int main(int argc, char** argv) {
  // Static, so that the records still held at exit stay reachable for memcheck: they go with the
  // process rather than being released one by one.
  static regline::Register reg;
  return dialogue::EndOnLackOfMemory(regline::kOutOfMemory, console::StandardOutput(), [&] {
    console::StandardTerminal standard;
    const console::Arguments arguments = standard.arguments(argc, argv);
    return dialogue::Start(standard.terminal(), regline::kName, arguments.count, arguments.values,
                           [&] { return regline::Run(standard.terminal(), reg); });
  });
}
