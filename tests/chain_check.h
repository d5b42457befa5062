// Checks every link of a register and reports its records in chain order.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "core/register.h"

namespace testing_support {

// Walks from first along next and from cut along prev; fails unless both walks visit the same
// records in mirror order, first has no predecessor, cut no successor, and every successor's prev
// points back. On success, records holds the forward walk.
template <class Record>
::testing::AssertionResult VerifyChain(const reg::Register<Record>& r,
                                       std::vector<const Record*>* records = nullptr) {
  std::vector<const Record*> forward, backward;
  if (r.first == nullptr) {
    if (records) records->clear();
    return ::testing::AssertionSuccess();
  }
  if (r.first->prev != nullptr) return ::testing::AssertionFailure() << "first has a predecessor";
  if (r.cut == nullptr || r.cut->next != nullptr) {
    return ::testing::AssertionFailure() << "cut is none or has a successor";
  }
  for (const Record* p = r.first; p != nullptr; p = p->next) {
    if (p->next != nullptr && p->next->prev != p) {
      return ::testing::AssertionFailure() << "record " << forward.size() << ": next->prev broken";
    }
    forward.push_back(p);
    if (forward.size() > 1'000'000) return ::testing::AssertionFailure() << "next has a cycle";
  }
  if (forward.back() != r.cut) return ::testing::AssertionFailure() << "next does not end at cut";
  for (const Record* p = r.cut; p != nullptr; p = p->prev) {
    backward.push_back(p);
    if (backward.size() > forward.size()) return ::testing::AssertionFailure() << "prev too long";
  }
  if (std::vector(backward.rbegin(), backward.rend()) != forward) {
    return ::testing::AssertionFailure() << "backward walk is not the mirror of the forward walk";
  }
  if (records) *records = forward;
  return ::testing::AssertionSuccess();
}

}  // namespace testing_support
