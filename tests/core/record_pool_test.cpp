// Tests of the record pools behind new and delete of both record layouts.
#include "core/record_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#if defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "core/line_record.h"
#include "core/split_record.h"

namespace {

template <class Record>
class RecordPoolTest : public ::testing::Test {};

using Layouts = ::testing::Types<reg::split::inform, reg::line::inform>;
TYPED_TEST_SUITE(RecordPoolTest, Layouts);

// Tests that the records deletion releases are taken again, the last released first, before any
// fresh storage.
TYPED_TEST(RecordPoolTest, ReleasedRecordsAreTakenAgainFirst) {
  auto* a = new TypeParam{};
  auto* b = new TypeParam{};
  auto* c = new TypeParam{};
  delete a;
  delete c;
  auto* again_c = new TypeParam{};
  auto* again_a = new TypeParam{};
  EXPECT_EQ(again_c, c);
  EXPECT_EQ(again_a, a);
  auto* fresh = new TypeParam{};
  EXPECT_NE(fresh, a);
  EXPECT_NE(fresh, b);
  EXPECT_NE(fresh, c);
  for (TypeParam* r : {again_a, b, again_c, fresh}) delete r;
}

// Tests that records taken over several blocks are aligned and never overlap, and that a record
// filled to its last byte leaves its neighbours as they were.
TYPED_TEST(RecordPoolTest, RecordsOfManyBlocksAreDisjoint) {
  constexpr std::size_t kCount = 3 * (std::size_t{1} << 20) / sizeof(TypeParam) + 100;
  const auto surname = [](std::size_t i) {
    return std::string(decltype(TypeParam::fam)::capacity, static_cast<char>(i));
  };
  std::vector<TypeParam*> records;
  for (std::size_t i = 0; i < kCount; ++i) {
    records.push_back(new TypeParam{});
    records.back()->fam.assign(surname(i));
    records.back()->prev = records.back();  // the last field
  }
  for (std::size_t i = 0; i < kCount; ++i) {
    ASSERT_EQ(records[i]->fam.view(), surname(i)) << i;
    ASSERT_EQ(records[i]->prev, records[i]) << i;
  }
  std::vector<std::uintptr_t> at;
  for (TypeParam* r : records) at.push_back(reinterpret_cast<std::uintptr_t>(r));
  std::sort(at.begin(), at.end());
  for (std::size_t i = 0; i < at.size(); ++i) {
    ASSERT_EQ(at[i] % alignof(TypeParam), 0u);
    if (i != 0) {
      ASSERT_GE(at[i] - at[i - 1], sizeof(TypeParam));
    }
  }
  for (TypeParam* r : records) delete r;
}

#if defined(__linux__)
// Tests that a register of one record has no more than 16 KiB of its block mapped: the pages asked
// for ahead start with a small window, and the rest wait for their first write.
TYPED_TEST(RecordPoolTest, OneRecordMapsLittleOfItsBlock) {
  // A block of its own mapping, not heap pages that earlier tests mapped; the sanitizers'
  // allocator maps each large block afresh and takes no such setting.
  mallopt(M_MMAP_THRESHOLD, 64 << 10);
  reg::RecordPool<TypeParam>::ReleaseAll();
  auto* const one = new TypeParam{};
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the page that holds the record.
  void* const from = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(one) & ~(page - 1));
  std::vector<unsigned char> in((std::size_t{512} << 10) / page);  // within the 1 MiB block
  ASSERT_EQ(mincore(from, in.size() * page, in.data()), 0);
  const auto mapped =
      std::count_if(in.begin(), in.end(), [](unsigned char p) { return (p & 1) != 0; });
  EXPECT_LE(static_cast<std::size_t>(mapped) * page, std::size_t{16} << 10);
  delete one;
}
#endif

}  // namespace
