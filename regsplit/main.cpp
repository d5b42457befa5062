// regsplit: the register of persons with the birth date asked as day, month and year.
#include "console/standard_terminal.h"
#include "regsplit/dialogue.h"

int main() {
  console::StandardTerminal standard;
  // Records still held at exit go with the process.
  static regsplit::Register reg;
  return regsplit::Run(standard.terminal(), reg);
}
