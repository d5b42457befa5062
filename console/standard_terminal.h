// The terminal of the process: standard input and standard output in the terminal's encoding.
// Each platform binds it in a unit of its own.
#pragma once

#include <memory>

#include "console/terminal.h"

namespace console {

// The arguments of the process, the program's name first.
struct Arguments {
  int count;
  const char* const* values;
};

class StandardTerminal {
 public:
  // Speaks the terminal's encoding; clears the screen only when standard output is a terminal;
  // sets the terminal up for the programs' line editing until destroyed.
  StandardTerminal();
  ~StandardTerminal();
  StandardTerminal(const StandardTerminal&) = delete;
  StandardTerminal& operator=(const StandardTerminal&) = delete;

  Terminal& terminal();

  // The arguments main was given, in the encoding of the terminal's output: on Windows read from
  // the command line in UTF-16, whatever the ANSI code page argv has them in; elsewhere argv as it
  // is, in the codeset of the locale. Lives as long as this. Throws std::bad_alloc when memory
  // runs out.
  Arguments arguments(int argc, char** argv);

 private:
  struct Binding;  // the platform's descriptors, codec and terminal modes
  std::unique_ptr<Binding> binding_;
};

// Standard output, unbuffered and needing no memory: the last words of a run that has no
// terminal any more. Cannot fail; see ByteSink::Write.
ByteSink& StandardOutput();

}  // namespace console
