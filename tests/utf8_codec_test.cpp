// Tests of the UTF-8 codec on every path this processor has, against known answers: the whole
// code page both ways with the expected bytes built from its code points, streams split anywhere,
// and input that CP866 cannot hold or that is not UTF-8 at all.
#include "codec/utf8_codec.h"

#include <gtest/gtest.h>

#include <string>

#include "codec_paths.h"
#include "codec_reads.h"
#include "core/cp866.h"

namespace {

using codec::utf8::PathEntry;

// The UTF-8 of a code point, written out from its definition.
std::string Utf8Of(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

class Utf8CodecTest : public ::testing::TestWithParam<PathEntry> {
 protected:
  void SetUp() override {
    if (!codec::utf8::Supports(GetParam().path)) GTEST_SKIP() << "not on this processor";
  }
  std::string Encode(std::string_view cp866) const {
    return testing_support::EncodeInRooms(codec::Utf8Codec(GetParam().path), cp866);
  }
  // Decodes the pieces as successive reads of one stream, then ends it.
  std::string Decode(std::initializer_list<std::string_view> reads) const {
    codec::Utf8Codec codec(GetParam().path);
    return testing_support::DecodeReads(codec, reads);
  }
};

// Tests that every CP866 byte encodes as the UTF-8 of the code point the screen shows for it, alone
// and amid runs of letters, and that every byte but the control codes decodes back; the line feed
// is no control code here.
TEST_P(Utf8CodecTest, EveryByteBothWays) {
  static constexpr auto kWord = reg::cp866::FromUtf8("Фамилия");
  std::string all, all_utf8;
  for (unsigned b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    const std::string one(1, static_cast<char>(b));
    const std::string utf8 = Utf8Of(reg::cp866::ShownCodePoint(byte));
    EXPECT_EQ(Encode(one), utf8) << "byte " << b;
    const std::string decoded(
        1, static_cast<char>(reg::cp866::FromUnicode(reg::cp866::ShownCodePoint(byte))));
    EXPECT_EQ(Decode({utf8}), decoded) << "byte " << b;
    if (reg::cp866::IsShownAsItself(byte)) {
      EXPECT_EQ(decoded, one) << "byte " << b;
    }
    all += std::string(kWord.view()) + one, all_utf8 += "Фамилия" + utf8;
  }
  EXPECT_EQ(Encode(all), all_utf8);
}

// Tests the UTF-8 of landmark bytes of the code page.
TEST_P(Utf8CodecTest, KnownEncodings) {
  EXPECT_EQ(Encode("A\x80\x9F\xA0\xAF\xE0\xEF"), "AАЯапря");
  EXPECT_EQ(Encode("\xF0\xF1\xB0\xDB\xFC\xFF"), "Ёё░█№\u00A0");
}

// Tests that a control code reaches the screen as the character the CP866 display shows for it,
// one column wide, and that the line feed stays the line break.
TEST_P(Utf8CodecTest, ControlCodesAreShownAsCharacters) {
  EXPECT_EQ(Encode(std::string("\x00\x01\x07\x08\x09\x0A\x0D\x14\x15\x1B\x1F\x7F", 12)),
            " ☺•◘○\n♪¶§←▼⌂");
  EXPECT_EQ(Encode("\x1B[31m"), "←[31m");
}

// Tests that a character split between reads decodes whole, wherever the split falls.
TEST_P(Utf8CodecTest, SequenceSplitAcrossReads) {
  EXPECT_EQ(Decode({"\xD0", "\x98"}), "\x88");      // И
  EXPECT_EQ(Decode({"\xE2\x96", "\x91"}), "\xB0");  // ░
  EXPECT_EQ(Decode({"\xE2", "\x96\x91x"}), "\xB0x");
  EXPECT_EQ(Decode({"\xF0", "\x9F", "\x98", "\x80"}), "?");  // 😀, one character
}

INSTANTIATE_TEST_SUITE_P(Paths, Utf8CodecTest, ::testing::ValuesIn(testing_support::kCodecPaths),
                         testing_support::PathName);

struct BadInput {
  const char* what;
  std::string bytes;
  std::string expected;
};

void PrintTo(const BadInput& c, std::ostream* os) {
  *os << c.what;
}

class Utf8BadInputTest : public ::testing::TestWithParam<std::tuple<PathEntry, BadInput>> {};

// Tests that a character outside CP866 becomes one '?' and each invalid byte becomes '?'.
TEST_P(Utf8BadInputTest, BecomesQuestionMarks) {
  const auto& [path, c] = GetParam();
  if (!codec::utf8::Supports(path.path)) GTEST_SKIP() << "not on this processor";
  codec::Utf8Codec codec(path.path);
  EXPECT_EQ(testing_support::DecodeReads(codec, {c.bytes}), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8BadInputTest,
    ::testing::Combine(
        ::testing::ValuesIn(testing_support::kCodecPaths),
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
                          BadInput{"truncated four-byte at end", "\xF0\x9F\x98", "???"})));

}  // namespace
