// Tests of the ordering: the two exchanges, and the sort on the cases that matter.
#include "core/ordering.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "case_name.h"
#include "chain_check.h"
#include "core/line_record.h"
#include "core/split_record.h"
#include "cp866_convert.h"

namespace {

using testing_support::Cp866;
using testing_support::Utf8;
using testing_support::VerifyChain;
using Record = reg::split::inform;

// A register built from "fam name fanem" names (a missing name is empty); each record's b_year
// holds its original position, so that ties can be told apart.
class OrderingTest : public ::testing::Test {
 protected:
  ~OrderingTest() override { reg::Clear(r); }

  void Build(const std::vector<std::tuple<std::string, std::string, std::string>>& names) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      const auto& [fam, name, fanem] = names[i];
      auto* rec = new Record{};
      rec->fam.assign(Cp866(fam));
      rec->name.assign(Cp866(name));
      rec->fanem.assign(Cp866(fanem));
      rec->b_year.assign(std::to_string(i));
      reg::Append(r, rec);
    }
  }

  // "fam name fanem#position" of each record in chain order, after checking the links.
  std::vector<std::string> Listed() {
    std::vector<const Record*> records;
    EXPECT_TRUE(VerifyChain(r, &records));
    std::vector<std::string> out;
    for (const Record* p : records) {
      out.push_back(Utf8(p->fam.view()) + " " + Utf8(p->name.view()) + " " + Utf8(p->fanem.view()) +
                    "#" + std::string(p->b_year.view()));
    }
    return out;
  }

  reg::Register<Record> r;
};

// Tests the forward exchange at the front, in the middle and at the end of the chain:
//   A B C D  --exchange B-->  A C B D  --exchange B-->  A C D B  --exchange A-->  C A D B
TEST_F(OrderingTest, ExchangeForwardAtEveryPosition) {
  Build({{"A", "", ""}, {"B", "", ""}, {"C", "", ""}, {"D", "", ""}});
  Record* a = r.first;
  Record* b = a->next;
  reg::ExchangeForward(r, b);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"A  #0", "C  #2", "B  #1", "D  #3"}));
  reg::ExchangeForward(r, b);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"A  #0", "C  #2", "D  #3", "B  #1"}));
  EXPECT_EQ(r.cut, b);
  reg::ExchangeForward(r, a);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"C  #2", "A  #0", "D  #3", "B  #1"}));
}

// Tests the backward exchange at the end, in the middle and at the front of the chain:
//   A B C D  --exchange D-->  A B D C  --exchange D-->  A D B C  --exchange D-->  D A B C
TEST_F(OrderingTest, ExchangeBackwardAtEveryPosition) {
  Build({{"A", "", ""}, {"B", "", ""}, {"C", "", ""}, {"D", "", ""}});
  Record* d = r.cut;
  reg::ExchangeBackward(r, d);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"A  #0", "B  #1", "D  #3", "C  #2"}));
  reg::ExchangeBackward(r, d);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"A  #0", "D  #3", "B  #1", "C  #2"}));
  reg::ExchangeBackward(r, d);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"D  #3", "A  #0", "B  #1", "C  #2"}));
  EXPECT_EQ(r.first, d);
}

// Tests that a two-record chain works for both exchanges (first and cut change together).
TEST_F(OrderingTest, ExchangeTwoRecords) {
  Build({{"A", "", ""}, {"B", "", ""}});
  reg::ExchangeForward(r, r.first);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"B  #1", "A  #0"}));
  reg::ExchangeBackward(r, r.cut);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"A  #0", "B  #1"}));
}

// A chain A, B, C... of the parameter's length.
class ExchangeTest : public OrderingTest, public ::testing::WithParamInterface<int> {
 protected:
  // The record at position k of a chain built anew.
  Record* Fresh(int k) {
    reg::Clear(r);
    std::vector<std::tuple<std::string, std::string, std::string>> names;
    for (int i = 0; i < GetParam(); ++i)
      names.push_back({std::string(1, static_cast<char>('A' + i)), "", ""});
    Build(names);
    Record* p = r.first;
    for (int i = 0; i < k; ++i) p = p->next;
    return p;
  }
};

// Tests that exchanging a record backward gives the same links as exchanging its predecessor
// forward, at every position: both swap just that pair.
//   A B C  --backward B-->  B A C  <--forward A--  A B C
TEST_P(ExchangeTest, BackwardIsForwardOfPredecessor) {
  for (int k = 1; k < GetParam(); ++k) {
    reg::ExchangeBackward(r, Fresh(k));
    const std::vector<std::string> backward = Listed();
    reg::ExchangeForward(r, Fresh(k)->prev);
    EXPECT_EQ(Listed(), backward) << "record " << k;
    std::vector<std::string> swapped;
    for (int i = 0; i < GetParam(); ++i) {
      const int from = i == k - 1 ? k : i == k ? k - 1 : i;
      swapped.push_back(std::string(1, static_cast<char>('A' + from)) + "  #" +
                        std::to_string(from));
    }
    EXPECT_EQ(backward, swapped) << "record " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(ChainsOf2To6, ExchangeTest, ::testing::Range(2, 7));

struct OrderCase {
  const char* what;
  std::vector<std::tuple<std::string, std::string, std::string>> input;
  std::vector<std::string> expected;
};

void PrintTo(const OrderCase& c, std::ostream* os) {
  *os << c.what;
}

class OrderTest : public OrderingTest, public ::testing::WithParamInterface<OrderCase> {};

// Tests that Order sorts by surname, first name, patronymic in CP866 byte order, keeping ties.
TEST_P(OrderTest, SortsByFullName) {
  Build(GetParam().input);
  reg::Order(r);
  EXPECT_EQ(Listed(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OrderTest,
    ::testing::Values(
        OrderCase{"one record", {{"Иванов", "Иван", "Иванович"}}, {"Иванов Иван Иванович#0"}},
        OrderCase{"two reversed",
                  {{"Петров", "П", "П"}, {"Иванов", "И", "И"}},
                  {"Иванов И И#1", "Петров П П#0"}},
        OrderCase{"already ordered",
                  {{"А", "", ""}, {"Б", "", ""}, {"В", "", ""}},
                  {"А  #0", "Б  #1", "В  #2"}},
        OrderCase{"reversed",
                  {{"Д", "", ""}, {"Г", "", ""}, {"В", "", ""}, {"Б", "", ""}, {"А", "", ""}},
                  {"А  #4", "Б  #3", "В  #2", "Г  #1", "Д  #0"}},
        OrderCase{"surname, then first name, then patronymic",
                  {{"Иванов", "Пётр", "Б"}, {"Иванов", "Иван", "Б"}, {"Иванов", "Иван", "А"}},
                  {"Иванов Иван А#2", "Иванов Иван Б#1", "Иванов Пётр Б#0"}},
        OrderCase{"ties keep their order",
                  {{"Б", "", ""}, {"А", "", ""}, {"Б", "", ""}, {"А", "", ""}, {"Б", "", ""}},
                  {"А  #1", "А  #3", "Б  #0", "Б  #2", "Б  #4"}},
        OrderCase{"a proper prefix sorts first",
                  {{"Иванова", "", ""}, {"Иванов", "", ""}},
                  {"Иванов  #1", "Иванова  #0"}},
        OrderCase{"capitals before small letters",
                  {{"апполонов", "", ""}, {"Яковлев", "", ""}},
                  {"Яковлев  #1", "апполонов  #0"}},
        OrderCase{"Ё after я and before ё",
                  {{"ёлкин", "", ""}, {"Ёлкин", "", ""}, {"яшин", "", ""}, {"рыбин", "", ""}},
                  {"рыбин  #3", "яшин  #2", "Ёлкин  #1", "ёлкин  #0"}},
        OrderCase{"digits and Latin before Cyrillic",
                  {{"Аа", "", ""}, {"Zed", "", ""}, {"7", "", ""}},
                  {"7  #2", "Zed  #1", "Аа  #0"}}),
    [](const auto& info) { return testing_support::CaseName(info.param.what); });

// Full-name order the other way round.
std::strong_ordering Descending(const Record& a, const Record& b) {
  return reg::CompareFullName(b, a);
}

// Tests that Order sorts by the comparison it is given instead of the full-name order.
TEST_F(OrderingTest, SortsByTheGivenComparison) {
  Build({{"Б", "", ""}, {"А", "", ""}, {"В", "", ""}});
  reg::Order<Record, Descending>(r);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"В  #2", "Б  #0", "А  #1"}));
}

}  // namespace
