// Tests of the UTF-8 codec: the whole code page both ways, streams split anywhere, and input that
// CP866 cannot hold or that is not UTF-8 at all.
#include "console/utf8_codec.h"

#include <gtest/gtest.h>

#include <string>

#include "codec_reads.h"

namespace {

std::string Encode(std::string_view cp866) {
  return console::Encode(console::Utf8Codec(), cp866);
}

// Decodes the pieces as successive reads of one stream, then ends it.
std::string Decode(std::initializer_list<std::string_view> reads) {
  console::Utf8Codec codec;
  return testing_support::DecodeReads(codec, reads);
}

// Tests that every CP866 byte but the control codes survives encoding and decoding, alone and as
// one text; the line feed is no control code here.
TEST(Utf8CodecTest, EveryByteRoundTrips) {
  std::string all = "\n";
  for (int b = 0x20; b < 256; ++b) {
    if (b == 0x7F) continue;
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(Decode({Encode(one)}), one) << "byte " << b;
    all += one;
  }
  EXPECT_EQ(Decode({Encode(all)}), all);
}

// Tests the UTF-8 of landmark bytes of the code page.
TEST(Utf8CodecTest, KnownEncodings) {
  EXPECT_EQ(Encode("A\x80\x9F\xA0\xAF\xE0\xEF"), "AАЯапря");
  EXPECT_EQ(Encode("\xF0\xF1\xB0\xDB\xFC\xFF"), "Ёё░█№\u00A0");
}

// Tests that a control code reaches the screen as the character the CP866 display shows for it,
// one column wide, and that the line feed stays the line break.
TEST(Utf8CodecTest, ControlCodesAreShownAsCharacters) {
  EXPECT_EQ(Encode(std::string("\x00\x01\x07\x08\x09\x0A\x0D\x14\x15\x1B\x1F\x7F", 12)),
            " ☺•◘○\n♪¶§←▼⌂");
  EXPECT_EQ(Encode("\x1B[31m"), "←[31m");
}

// Tests that a character split between reads decodes whole, wherever the split falls.
TEST(Utf8CodecTest, SequenceSplitAcrossReads) {
  EXPECT_EQ(Decode({"\xD0", "\x98"}), "\x88");      // И
  EXPECT_EQ(Decode({"\xE2\x96", "\x91"}), "\xB0");  // ░
  EXPECT_EQ(Decode({"\xE2", "\x96\x91x"}), "\xB0x");
  EXPECT_EQ(Decode({"\xF0", "\x9F", "\x98", "\x80"}), "?");  // 😀, one character
}

struct BadInput {
  const char* what;
  std::string bytes;
  std::string expected;
};

void PrintTo(const BadInput& c, std::ostream* os) {
  *os << c.what;
}

class Utf8BadInputTest : public ::testing::TestWithParam<BadInput> {};

// Tests that a character outside CP866 becomes one '?' and each invalid byte becomes '?'.
TEST_P(Utf8BadInputTest, BecomesQuestionMarks) {
  EXPECT_EQ(Decode({GetParam().bytes}), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8BadInputTest,
    ::testing::Values(BadInput{"euro sign",
                               "a\xE2\x82\xAC"
                               "b",
                               "a?b"},
                      BadInput{"emoji", "\xF0\x9F\x98\x80", "?"},
                      BadInput{"Latin accent", "\xC3\xA9", "?"},
                      BadInput{"CJK", "\xE4\xB8\xAD", "?"},
                      BadInput{"stray continuation",
                               "\x80\xBF"
                               "a",
                               "??a"},
                      BadInput{"overlong slash", "\xC0\xAF", "??"},
                      BadInput{"overlong three bytes", "\xE0\x80\xAF", "???"},
                      BadInput{"encoded surrogate", "\xED\xA0\x80", "???"},
                      BadInput{"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"},
                      BadInput{"never a lead byte", "\xF5\xFF", "??"},
                      BadInput{"truncated then ASCII",
                               "\xE2\x82"
                               "A",
                               "??A"},
                      BadInput{"truncated then a new lead", "\xD0\xD0\x98", "?\x88"},
                      BadInput{"truncated at end of input", "\xD0", "?"},
                      BadInput{"truncated four-byte at end", "\xF0\x9F\x98", "???"}));

}  // namespace
