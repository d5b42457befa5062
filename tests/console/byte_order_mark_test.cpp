// Tests the dropping of a UTF-8 byte order mark at the very start of the input, over every way
// the first bytes can be split between reads.
#include "console/byte_order_mark.h"

#include <gtest/gtest.h>

#include <string>

#include "memory_stream.h"

namespace {

struct Start {
  const char* what;
  std::string input;
  std::string read;  // what the reader gets
};

void PrintTo(const Start& s, std::ostream* os) {
  *os << s.what;
}

class ByteOrderMarkTest : public ::testing::TestWithParam<Start> {};

// Tests that the whole input read through the dropper, in reads of every size from one byte to
// more than the input, and into buffers of every size, is the expected text.
TEST_P(ByteOrderMarkTest, OnlyAMarkAtTheVeryStartIsDropped) {
  for (std::size_t chunk = 1; chunk <= GetParam().input.size() + 1; ++chunk) {
    for (std::size_t room = 1; room <= 8; ++room) {
      testing_support::StringSource source(GetParam().input, chunk);
      console::ByteOrderMarkDropped dropped(source);
      std::string read;
      char buf[8];
      for (std::size_t got; (got = dropped.Read(buf, room)) != 0;) read.append(buf, got);
      EXPECT_EQ(read, GetParam().read) << "reads of " << chunk << ", room " << room;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Inputs, ByteOrderMarkTest,
                         ::testing::Values(Start{"MarkThenText",
                                                 "\xEF\xBB\xBF"
                                                 "1 abc\n",
                                                 "1 abc\n"},
                                           Start{"MarkAlone", "\xEF\xBB\xBF", ""},
                                           Start{"TwoMarks",
                                                 "\xEF\xBB\xBF\xEF\xBB\xBF"
                                                 "1",
                                                 "\xEF\xBB\xBF"
                                                 "1"},
                                           Start{"MarkAfterText", "1\xEF\xBB\xBF", "1\xEF\xBB\xBF"},
                                           Start{"MarkCutShortByTheEnd", "\xEF\xBB", "\xEF\xBB"},
                                           Start{"MarkBeginningThenOther",
                                                 "\xEF\xBB"
                                                 "a",
                                                 "\xEF\xBB"
                                                 "a"},
                                           Start{"OtherCyrillic", "\xD0\x98\xD0\xB2",
                                                 "\xD0\x98\xD0\xB2"},
                                           Start{"Empty", "", ""}),
                         [](const auto& info) { return std::string(info.param.what); });

// Tests that a read that fails while the start is looked at is passed on with its reason.
TEST(ByteOrderMarkTest, PassesOnAFailedRead) {
  class Failing final : public console::ByteSource {
   public:
    std::size_t Read(char*, std::size_t) override {
      Fail("Is a directory");
      return 0;
    }
  } failing;
  console::ByteOrderMarkDropped dropped(failing);
  char buf[4];
  EXPECT_EQ(dropped.Read(buf, sizeof buf), 0u);
  ASSERT_NE(dropped.failure(), nullptr);
  EXPECT_STREQ(dropped.failure(), "Is a directory");
}

}  // namespace
