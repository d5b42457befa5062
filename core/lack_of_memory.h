// A lack of memory that the C library reports, in setlocale or iconv, taken as the program's own.
#pragma once

#include <new>

namespace reg {

// Ends the way operator new ends when no memory is left: the new-handler, which may throw, then
// std::bad_alloc.
[[noreturn]] inline void LackOfMemory() {
  if (const std::new_handler handler = std::get_new_handler()) handler();
  throw std::bad_alloc();
}

}  // namespace reg
