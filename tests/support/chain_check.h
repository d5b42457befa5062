// Checks every link of a register and reports its records in chain order, as a test assertion.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chain_walk.h"

namespace testing_support {

// WalkChain as an assertion: fails with what is broken. On success, records holds the forward
// walk.
template <class Record>
::testing::AssertionResult VerifyChain(const reg::Register<Record>& r,
                                       std::vector<const Record*>* records = nullptr) {
  const std::string fault = WalkChain(r, records);
  if (!fault.empty()) return ::testing::AssertionFailure() << fault;
  return ::testing::AssertionSuccess();
}

}  // namespace testing_support
