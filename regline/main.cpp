// regline: the register of persons with the birth date typed as one line.
#include "console/standard_terminal.h"
#include "regline/dialogue.h"

int main() {
  console::StandardTerminal standard;
  // Records still held at exit go with the process.
  static regline::Register reg;
  return regline::Run(standard.terminal(), reg);
}
