// The UTF-8 codec's paths as test parameters, named as the codec's list names them.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <string>

#include "codec/utf8_kernel.h"

namespace codec::utf8 {

inline void PrintTo(const PathEntry& entry, std::ostream* os) {
  *os << entry.name;
}

}  // namespace codec::utf8

namespace testing_support {

// Every path of this build, and the vector ones: all but the scalar path they are held to.
inline constexpr std::span<const codec::utf8::PathEntry> kCodecPaths(codec::utf8::kPaths);
inline constexpr std::span<const codec::utf8::PathEntry> kVectorPaths = kCodecPaths.subspan(1);

// A test's name from its path.
inline std::string PathName(const ::testing::TestParamInfo<codec::utf8::PathEntry>& info) {
  return info.param.name;
}

}  // namespace testing_support
