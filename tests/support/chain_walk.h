// Walks every link of a register without any test framework, for the tests and the fuzzers alike.
#pragma once

#include <string>
#include <vector>

#include "core/register.h"

namespace testing_support {

// Walks from first along next and from cut along prev; returns what is broken, or the empty
// text when both walks visit the same records in mirror order, first has no predecessor, cut no
// successor, and every successor's prev points back. When sound, records holds the forward walk.
template <class Record>
std::string WalkChain(const reg::Register<Record>& r,
                      std::vector<const Record*>* records = nullptr) {
  std::vector<const Record*> forward, backward;
  if (r.first == nullptr) {
    if (records) records->clear();
    return {};
  }
  if (r.first->prev != nullptr) return "first has a predecessor";
  if (r.cut == nullptr || r.cut->next != nullptr) return "cut is none or has a successor";
  for (const Record* p = r.first; p != nullptr; p = p->next) {
    if (p->next != nullptr && p->next->prev != p) {
      return "record " + std::to_string(forward.size()) + ": next->prev broken";
    }
    forward.push_back(p);
    if (forward.size() > 1'000'000) return "next has a cycle";
  }
  if (forward.back() != r.cut) return "next does not end at cut";
  for (const Record* p = r.cut; p != nullptr; p = p->prev) {
    backward.push_back(p);
    if (backward.size() > forward.size()) return "prev too long";
  }
  if (std::vector(backward.rbegin(), backward.rend()) != forward) {
    return "backward walk is not the mirror of the forward walk";
  }
  if (records) *records = forward;
  return {};
}

}  // namespace testing_support
