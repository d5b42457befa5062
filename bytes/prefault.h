// Asking the system for pages about to be written, a run of them in one request, in place of a
// page fault for each at its first write: those faults were most of the system time of a session
// adding records by the million. Only a request: where the system does not grant it (Linux before
// 5.14, other systems), the pages fault in at their first write as before.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace reg {

// Maps the whole pages from the one holding begin up to the one holding begin + bytes, which is
// left to its first write, as a write would map them; their bytes stay as they are. Cannot fail.
inline void Prefault(void* begin, std::size_t bytes) noexcept {
#if defined(MADV_POPULATE_WRITE)
  static const auto page_mask = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE)) - 1;
  const auto from = reinterpret_cast<std::uintptr_t>(begin) & ~page_mask;
  const auto to = (reinterpret_cast<std::uintptr_t>(begin) + bytes) & ~page_mask;
  if (to > from) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the system takes whole pages, found as numbers.
    madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
  }
#else
  static_cast<void>(begin);
  static_cast<void>(bytes);
#endif
}

}  // namespace reg
