// A heap of a fixed size, never reused, linked into copies of the programs so that their
// out-of-memory endings can be seen under Wine, which does not enforce a job's memory limit.
#include "replaced_operator_new.h"

namespace {

std::size_t bytes_left = HEAP_BUDGET;

}  // namespace

// Storage while the budget lasts; then what operator new does when no memory is left: the
// new-handler, which throws, or std::bad_alloc.
void* testing_support::Allocate(std::size_t size) {
  for (;;) {
    if (size <= bytes_left) {
      if (void* p = std::malloc(size != 0 ? size : 1)) {
        bytes_left -= size;
        return p;
      }
    }
    const std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}
