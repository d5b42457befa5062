// A heap with room for a fixed number of records, linked into copies of the programs so that
// their out-of-memory endings can be seen under Wine, which does not enforce a job's memory limit.
#include <cstdlib>
#include <new>

namespace {

// In a session of additions, records are the only storage obtained with the nothrow form.
int records_left = RECORD_BUDGET;

}  // namespace

// The storage of one record while the budget lasts, then none. Cannot fail otherwise.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (records_left == 0) return nullptr;
  --records_left;
  return std::malloc(size);
}
