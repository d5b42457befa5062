// Tests of the UTF-8 codec's shortcuts for runs of plain characters, on every path this processor
// has: a text is encoded and decoded as its characters are one by one, wherever in a run the odd
// one stands.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "codec/utf8_codec.h"
#include "codec_paths.h"
#include "codec_reads.h"

namespace {

using codec::utf8::PathEntry;

constexpr std::size_t kRun = 40;

class Utf8RunsEncodeTest : public ::testing::TestWithParam<PathEntry> {};

// Tests that a byte of every value, at every place in a run of printable ASCII or of Cyrillic
// letters, is encoded as it is alone: control codes as their display characters, the line feed as
// a line break.
TEST_P(Utf8RunsEncodeTest, AnyByteInARun) {
  if (!codec::utf8::Supports(GetParam().path)) GTEST_SKIP() << "not on this processor";
  const codec::Utf8Codec codec(GetParam().path);
  for (const char plain : {'a', '\xEF'}) {
    const std::string run(kRun, plain);
    const std::string shown_plain = codec::Encode(codec, std::string(1, plain));
    for (int b = 0; b < 256; ++b) {
      const std::string one(1, static_cast<char>(b));
      const std::string shown = codec::Encode(codec, one);
      for (std::size_t at = 0; at < kRun; ++at) {
        std::string text = run;
        text[at] = one[0];
        std::string expected;
        for (std::size_t i = 0; i < kRun; ++i) expected += i == at ? shown : shown_plain;
        ASSERT_EQ(codec::Encode(codec, text), expected) << "byte " << b << " at " << at;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, Utf8RunsEncodeTest,
                         ::testing::ValuesIn(testing_support::kCodecPaths),
                         testing_support::PathName);

struct Odd {
  const char* name;
  std::string utf8;   // a character or a broken sequence
  std::string cp866;  // what it decodes to alone
};

void PrintTo(const Odd& o, std::ostream* os) {
  *os << o.name;
}

class Utf8RunsDecodeTest : public ::testing::TestWithParam<std::tuple<PathEntry, Odd>> {};

// Tests that a character of any length, or a broken sequence, at every place in a run of ASCII,
// of two-byte Cyrillic letters, or of the two in turn as where words and line breaks meet,
// decodes as it does alone.
TEST_P(Utf8RunsDecodeTest, DecodesAsAlone) {
  const auto& [path, odd] = GetParam();
  if (!codec::utf8::Supports(path.path)) GTEST_SKIP() << "not on this processor";
  for (const auto& [plain, cp866] : {std::pair<std::string, std::string>{"a", "a"},
                                     {"я", "\xEF"},
                                     {"aя", "a\xEF"},
                                     {"Ёж\n", "\xF0\xA6\n"}}) {
    for (std::size_t at = 0; at <= kRun; ++at) {
      std::string text, expected;
      for (std::size_t i = 0; i < kRun; ++i) {
        if (i == at) text += odd.utf8, expected += odd.cp866;
        text += plain, expected += cp866;
      }
      if (at == kRun) text += odd.utf8, expected += odd.cp866;
      codec::Utf8Codec codec(path.path);
      ASSERT_EQ(testing_support::DecodeReads(codec, {text}), expected) << "at " << at;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Characters, Utf8RunsDecodeTest,
    ::testing::Combine(
        ::testing::ValuesIn(testing_support::kCodecPaths),
        ::testing::Values(Odd{"Control", "\x01", "\x01"}, Odd{"LineFeed", "\n", "\n"},
                          Odd{"Delete", "\x7F", "\x7F"}, Odd{"Ye", "Ё", "\xF0"},
                          Odd{"Capital", "А", "\x80"}, Odd{"NoBreakSpace", "\u00A0", "\xFF"},
                          Odd{"NotInCp866", "ß", "?"}, Odd{"ThreeBytes", "№", "\xFC"},
                          Odd{"FourBytes", "\U0001F600", "?"}, Odd{"LoneContinuation", "\x80", "?"},
                          Odd{"CutLead", "\xD0", "?"}, Odd{"Overlong", "\xC0\xAF", "??"},
                          Odd{"Surrogate", "\xED\xA0\x80", "???"})),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

}  // namespace
