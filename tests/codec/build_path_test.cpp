// Says which way through the fast code this build runs, in the name of its one test, and holds a
// build for a processor other than x86-64 to the masks made byte by byte and to the codec paths
// of its own architecture: there the cross builds run the portable code, rather than only compile
// it.
#include <gtest/gtest.h>

#include <bit>
#include <iterator>
#include <string>

#include "bytes/byte_mask.h"
#include "codec/utf8_codec.h"
#include "codec/utf8_kernel.h"

namespace {

using codec::utf8::Path;

struct BuildPath {
  const char* codec;       // the UTF-8 codec's fastest path here
  const char* byte_masks;  // how the masks of 16 characters are made
  const char* byte_order;
  unsigned pointer_bits;
};

BuildPath ThisBuild() {
  const char* codec = codec::utf8::NameOf(codec::Utf8Codec().path());
  const char* masks = reg::kMaskPath == reg::MaskPath::kSse2 ? "Sse2" : "Portable";
  return {codec, masks, std::endian::native == std::endian::big ? "BigEndian" : "LittleEndian",
          sizeof(void*) * 8};
}

void PrintTo(const BuildPath& p, std::ostream* os) {
  *os << p.codec << ' ' << p.byte_masks;
}

class BuildPathTest : public ::testing::TestWithParam<BuildPath> {};

// Tests that a build whose target is not x86-64 makes its masks byte by byte and has the scalar
// path only, that the codec runs the fastest path of the list this processor allows, and that every
// build has the scalar path the others are held to.
TEST_P(BuildPathTest, PortableCodeRunsWhereTheTargetHasNoVectorSteps) {
  const BuildPath& p = GetParam();
  EXPECT_TRUE(codec::utf8::Supports(Path::kScalar));
  EXPECT_STREQ(codec::utf8::kPaths[0].name, "Scalar");
  EXPECT_EQ(codec::Utf8Codec().path(), codec::utf8::Fastest());
#if defined(TARGET_IS_X86_64)
  EXPECT_STREQ(p.byte_masks, "Sse2");
#else
  EXPECT_EQ(std::size(codec::utf8::kPaths), 1u);
  EXPECT_STREQ(p.byte_masks, "Portable");
#endif
}

INSTANTIATE_TEST_SUITE_P(ThisBuild, BuildPathTest, ::testing::Values(ThisBuild()),
                         [](const ::testing::TestParamInfo<BuildPath>& info) {
                           const BuildPath& p = info.param;
                           return std::string("Utf8") + p.codec + "_Masks" + p.byte_masks + "_" +
                                  p.byte_order + "_" + std::to_string(p.pointer_bits) + "Bit";
                         });

}  // namespace
