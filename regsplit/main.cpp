// regsplit: the register of persons with the birth date asked as day, month and year.
#include <unistd.h>

#include "console/fd_stream.h"
#include "console/utf8_codec.h"
#include "regsplit/dialogue.h"

int main() {
  console::FdSource source(STDIN_FILENO);
  console::FdSink sink(STDOUT_FILENO);
  console::Utf8Codec codec;
  console::Terminal terminal(source, sink, codec, ::isatty(STDOUT_FILENO) == 1);
  // Records still held at exit go with the process.
  static regsplit::Register reg;
  return regsplit::Run(terminal, reg);
}
