// What a lack of memory does to a run: any allocation that fails, at start or in any screen, ends
// the run with the program's own ending.
#pragma once

#include <new>
#include <string_view>

#include "console/byte_stream.h"

namespace dialogue {

struct OutOfMemoryEnding {
  int status;
  std::string_view last_words;  // ASCII, written if output still can take it; may be empty
};

// Runs body, which builds a terminal writing to sink and runs a dialogue on it, and gives its
// status. When an allocation fails, the terminal is gone by then (what it had buffered flushed),
// and the ending's words go straight to sink. Cannot fail.
template <class Body>
int EndOnLackOfMemory(const OutOfMemoryEnding& ending, console::ByteSink& sink, Body&& body) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    if (!ending.last_words.empty()) sink.Write(ending.last_words);
    return ending.status;
  }
}

}  // namespace dialogue
