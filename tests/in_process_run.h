// Runs a whole dialogue in-process on input held in memory, with the register left for the caller
// to inspect; no test framework, so that the fuzzers share it.
#pragma once

#include <string>
#include <string_view>

#include "console/memory_stream.h"
#include "console/terminal.h"
#include "console/utf8_codec.h"

namespace testing_support {

// Runs the dialogue on input delivered in reads of at most chunk bytes, on a terminal that clears
// the screen when clears_screen says so; returns its exit status and leaves what it wrote in
// output. The records stay in reg.
template <class Register>
int RunInProcess(int (*run)(console::Terminal&, Register&), Register& reg, std::string_view input,
                 std::string& output, std::size_t chunk = 4096, bool clears_screen = false) {
  console::StringSource source(input, chunk);
  console::StringSink sink;
  console::Utf8Codec codec;
  console::Terminal term(source, sink, codec, clears_screen);
  const int status = run(term, reg);
  output = std::move(sink.text);
  return status;
}

}  // namespace testing_support
