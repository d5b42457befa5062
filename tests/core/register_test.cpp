// Tests of the register chain: append, find and unlink, in both record layouts.
#include "core/register.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chain_check.h"
#include "core/line_record.h"
#include "core/split_record.h"
#include "cp866_convert.h"

namespace {

using testing_support::Cp866;
using testing_support::VerifyChain;

template <class Record>
class RegisterTest : public ::testing::Test {
 protected:
  ~RegisterTest() override { reg::Clear(r); }

  Record* Add(std::string_view fam, std::string_view name = "Иван",
              std::string_view fanem = "Иванович") {
    auto* rec = new Record{};
    rec->fam.assign(Cp866(fam));
    rec->name.assign(Cp866(name));
    rec->fanem.assign(Cp866(fanem));
    reg::Append(r, rec);
    return rec;
  }

  std::vector<const Record*> Chain() {
    std::vector<const Record*> records;
    EXPECT_TRUE(VerifyChain(r, &records));
    return records;
  }

  reg::Register<Record> r;
};

using Layouts = ::testing::Types<reg::split::inform, reg::line::inform>;
TYPED_TEST_SUITE(RegisterTest, Layouts);

// Tests that the first append makes the record both first and cut, with no links.
TYPED_TEST(RegisterTest, AppendToEmpty) {
  auto* a = this->Add("Иванов");
  EXPECT_EQ(this->r.first, a);
  EXPECT_EQ(this->r.cut, a);
  EXPECT_EQ(a->next, nullptr);
  EXPECT_EQ(a->prev, nullptr);
}

// Tests that appends keep insertion order in both directions.
TYPED_TEST(RegisterTest, AppendKeepsOrder) {
  auto* a = this->Add("А");
  auto* b = this->Add("Б");
  auto* c = this->Add("В");
  EXPECT_EQ(this->Chain(), (std::vector<const TypeParam*>{a, b, c}));
}

// Tests that Find compares all three names exactly, case included, and takes the record nearer
// to first when two share the full name.
TYPED_TEST(RegisterTest, FindExactFirstMatch) {
  this->Add("Петров");
  auto* first_twin = this->Add("Иванов");
  this->Add("Иванов");
  EXPECT_EQ(reg::Find(this->r, Cp866("Иванов"), Cp866("Иван"), Cp866("Иванович")), first_twin);
  EXPECT_EQ(reg::Find(this->r, Cp866("Иванов"), Cp866("Иван"), Cp866("иванович")), nullptr);
  EXPECT_EQ(reg::Find(this->r, Cp866("Иванов"), Cp866("Иван"), Cp866("Иванови")), nullptr);
  EXPECT_EQ(reg::Find(this->r, Cp866("Сидоров"), Cp866("Иван"), Cp866("Иванович")), nullptr);
}

// Tests that deleting one of two namesakes leaves the other in place.
TYPED_TEST(RegisterTest, UnlinkFirstOfTwins) {
  this->Add("Иванов");
  auto* twin = this->Add("Иванов");
  reg::Unlink(this->r, reg::Find(this->r, Cp866("Иванов"), Cp866("Иван"), Cp866("Иванович")));
  EXPECT_EQ(this->Chain(), (std::vector<const TypeParam*>{twin}));
}

// Tests unlinking at each position of the chain: first, middle, cut, and the only record, after
// which an append starts the chain again.
TYPED_TEST(RegisterTest, UnlinkEveryPosition) {
  auto* a = this->Add("А");
  auto* b = this->Add("Б");
  auto* c = this->Add("В");
  auto* d = this->Add("Г");
  reg::Unlink(this->r, b);  // middle
  EXPECT_EQ(this->Chain(), (std::vector<const TypeParam*>{a, c, d}));
  reg::Unlink(this->r, a);  // first
  EXPECT_EQ(this->Chain(), (std::vector<const TypeParam*>{c, d}));
  reg::Unlink(this->r, d);  // cut
  EXPECT_EQ(this->Chain(), (std::vector<const TypeParam*>{c}));
  reg::Unlink(this->r, c);  // the only one
  EXPECT_EQ(this->r.first, nullptr);
  auto* e = this->Add("Д");
  EXPECT_EQ(this->Chain(), (std::vector<const TypeParam*>{e}));
  EXPECT_EQ(e->prev, nullptr);
}

// Tests that a text keeps no more than its capacity.
TEST(TextTest, AssignCutsToCapacity) {
  reg::Text<4> year;
  year.assign("19901");
  EXPECT_EQ(year.view(), "1990");
  year.assign("");
  EXPECT_EQ(year.size(), 0u);
}

}  // namespace
