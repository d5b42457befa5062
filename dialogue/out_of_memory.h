// What a lack of memory does to a run: any allocation that fails, at start or in any screen, ends
// the run with the program's own ending.
#pragma once

#include <cstdlib>
#include <new>
#include <string_view>

#include "console/byte_stream.h"

namespace dialogue {

struct OutOfMemoryEnding {
  int status;
  std::string_view last_words;  // ASCII, written if output still can take it; may be empty
};

namespace detail {

// Memory held back from the start and given back when an allocation fails, so that the
// std::bad_alloc that ends the run can always be thrown: the exception itself needs memory.
inline void* reserve = nullptr;
inline constexpr std::size_t kReserveSize = std::size_t{64} * 1024;

inline void GiveBackReserve() {
  std::free(reserve);
  reserve = nullptr;
  std::set_new_handler(nullptr);
  throw std::bad_alloc();
}

}  // namespace detail

// Runs body, which builds a terminal writing to sink and runs a dialogue on it, and gives its
// status. When an allocation fails, the terminal is gone by then (what it had buffered flushed),
// and the ending's words go straight to sink; so they do when there is not even memory to start.
// Not reentrant. Cannot fail.
template <class Body>
int EndOnLackOfMemory(const OutOfMemoryEnding& ending, console::ByteSink& sink, Body&& body) {
  detail::reserve = std::malloc(detail::kReserveSize);
  if (detail::reserve != nullptr) {
    const std::new_handler previous = std::set_new_handler(detail::GiveBackReserve);
    try {
      const int status = body();
      std::set_new_handler(previous);
      std::free(detail::reserve);
      detail::reserve = nullptr;
      return status;
    } catch (const std::bad_alloc&) {
      std::set_new_handler(previous);
      std::free(detail::reserve);
      detail::reserve = nullptr;
    }
  }
  if (!ending.last_words.empty()) sink.Write(ending.last_words);
  return ending.status;
}

}  // namespace dialogue
