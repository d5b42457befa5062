// Runs a whole dialogue in-process on input held in memory, with the register left for the caller
// to inspect; no test framework, so that the fuzzers share it.
#pragma once

#include <string>
#include <string_view>

#include "codec/utf8_codec.h"
#include "console/terminal.h"
#include "dialogue/out_of_memory.h"
#include "memory_stream.h"

namespace testing_support {

// Runs the dialogue as the program's main does, on input delivered in reads of at most chunk
// bytes, on a terminal that clears the screen when clears_screen says so, with the UTF-8 codec on
// path (one this processor has, else the scalar one); returns its exit status
// (the out-of-memory ending's when an allocation failed) and leaves what it wrote in output and
// errors. The records stay in reg.
template <class Register>
int RunInProcess(int (*run)(console::Terminal&, Register&),
                 const dialogue::OutOfMemoryEnding& out_of_memory, Register& reg,
                 std::string_view input, std::string& output, std::string* errors = nullptr,
                 std::size_t chunk = 4096, bool clears_screen = false,
                 codec::utf8::Path path = codec::utf8::Fastest()) {
  testing_support::StringSource source(input, chunk);
  testing_support::StringSink sink, error_sink;
  const int status = dialogue::EndOnLackOfMemory(out_of_memory, sink, [&] {
    codec::Utf8Codec codec(path);
    console::Terminal term(
        source, sink, error_sink, codec,
        clears_screen ? console::ScreenStart::kClear : console::ScreenStart::kNothing);
    return run(term, reg);
  });
  output = std::move(sink.text);
  if (errors != nullptr) *errors = std::move(error_sink.text);
  return status;
}

}  // namespace testing_support
