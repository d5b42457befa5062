// Tests of the iconv codec: known encodings of single-byte and multibyte codesets, the whole code
// page against the C library's own conversion, streams split anywhere, and input that CP866
// cannot hold or that is not in the codeset at all.
#include "codec/iconv_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "codec/utf8_codec.h"
#include "codec_reads.h"
#include "cp866_convert.h"
#include "recode.h"

namespace {

using testing_support::CaseName;
using testing_support::CodesetMissing;
using testing_support::DecodeReads;

std::unique_ptr<codec::IconvCodec> Open(const std::string& codeset) {
  auto codec = codec::IconvCodec::Open(codeset);
  EXPECT_NE(codec, nullptr) << codeset;
  return codec;
}

struct Known {
  const char* codeset;
  std::string utf8;   // a text, written here in UTF-8
  std::string bytes;  // the same text in the codeset
};

void PrintTo(const Known& c, std::ostream* os) {
  *os << c.codeset;
}

class IconvKnownTest : public ::testing::TestWithParam<Known> {};

// Tests that the capitals and small letters at both ends of the alphabet and Ё, ё encode to the
// codeset's own bytes and decode back.
TEST_P(IconvKnownTest, EncodesAndDecodes) {
  const Known& c = GetParam();
  if (const auto why = CodesetMissing(c.codeset)) GTEST_SKIP() << *why;
  const auto codec = Open(c.codeset);
  ASSERT_NE(codec, nullptr);
  const std::string cp866 = testing_support::Cp866(c.utf8);
  EXPECT_EQ(codec::Encode(*codec, cp866), c.bytes);
  EXPECT_EQ(DecodeReads(*codec, {c.bytes}), cp866);
}

INSTANTIATE_TEST_SUITE_P(Codesets, IconvKnownTest,
                         ::testing::Values(Known{"KOI8-R", "AАЯаяЁё", "A\xE1\xF1\xC1\xD1\xB3\xA3"},
                                           Known{"CP1251", "AАЯаяЁё", "A\xC0\xDF\xE0\xFF\xA8\xB8"},
                                           Known{"ISO-8859-5", "AАЯаяЁё",
                                                 "A\xB0\xCF\xD0\xEF\xA1\xF1"},
                                           Known{"GB18030", "AАяЁ", "A\xA7\xA1\xA7\xF1\xA7\xA7"}),
                         [](const auto& info) { return CaseName(info.param.codeset); });

class IconvCodePageTest : public ::testing::TestWithParam<const char*> {};

// Tests every CP866 byte: it is written as the character the screen shows for it (a control
// code as its CP866 display character, as the UTF-8 codec writes it) when the codeset has that
// character, and reads back as the UTF-8 codec reads it; it is written as '?' exactly when the C
// library finds no place for it in the codeset.
TEST_P(IconvCodePageTest, EveryByteRoundTripsOrBecomesQuestionMark) {
  if (const auto why = CodesetMissing(GetParam())) GTEST_SKIP() << *why;
  const auto codec = Open(GetParam());
  ASSERT_NE(codec, nullptr);
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    const std::string encoded = codec::Encode(*codec, one);
    const std::string shown = codec::Encode(codec::Utf8Codec(), one);
    const auto recoded = testing_support::Recode(shown, "UTF-8", GetParam());
    if (recoded) {
      EXPECT_EQ(encoded, *recoded) << "byte " << b;
      EXPECT_EQ(DecodeReads(*codec, {encoded}), testing_support::Cp866(shown)) << "byte " << b;
    } else {
      EXPECT_EQ(encoded, "?") << "byte " << b;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Codesets, IconvCodePageTest,
                         ::testing::Values("KOI8-R", "CP1251", "ISO-8859-5", "GB18030"),
                         [](const auto& info) { return CaseName(info.param); });

// Tests that a multibyte character split between reads decodes whole, wherever the split falls,
// in two reads and in reads of one byte.
TEST(IconvCodecTest, SequenceSplitAcrossReads) {
  if (const auto why = CodesetMissing("GB18030")) GTEST_SKIP() << *why;
  // A, А (two bytes), À (four bytes, not in CP866), я (two bytes), z
  const std::string bytes = "A\xA7\xA1\x81\x30\x86\x38\xA7\xF1z";
  const std::string expected = "A\x80?\xEFz";
  const auto whole = Open("GB18030");
  ASSERT_NE(whole, nullptr);
  ASSERT_EQ(DecodeReads(*whole, {bytes}), expected);
  for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
    const auto codec = Open("GB18030");
    const std::string_view all = bytes;
    EXPECT_EQ(DecodeReads(*codec, {all.substr(0, cut), all.substr(cut)}), expected)
        << "cut " << cut;
  }
  std::vector<std::string_view> single;
  for (std::size_t i = 0; i < bytes.size(); ++i)
    single.push_back(std::string_view(bytes).substr(i, 1));
  EXPECT_EQ(DecodeReads(*Open("GB18030"), single), expected);
}

struct BadInput {
  const char* what;
  const char* codeset;
  std::string bytes;
  std::string expected;  // CP866
};

void PrintTo(const BadInput& c, std::ostream* os) {
  *os << c.what;
}

class IconvBadInputTest : public ::testing::TestWithParam<BadInput> {};

// Tests that a character outside CP866 becomes one '?' and each invalid byte becomes '?'.
TEST_P(IconvBadInputTest, BecomesQuestionMarks) {
  if (const auto why = CodesetMissing(GetParam().codeset)) GTEST_SKIP() << *why;
  const auto codec = Open(GetParam().codeset);
  ASSERT_NE(codec, nullptr);
  EXPECT_EQ(DecodeReads(*codec, {GetParam().bytes}), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IconvBadInputTest,
    ::testing::Values(BadInput{"CP1251 euro sign", "CP1251", "a\x88z", "a?z"},
                      BadInput{"CP1251 unassigned byte", "CP1251", "a\x98z", "a?z"},
                      BadInput{"KOI8-R copyright sign", "KOI8-R", "a\xBFz", "a?z"},
                      BadInput{"ISO-8859-5 section sign", "ISO-8859-5", "\xFD\xB0", "?\x80"},
                      BadInput{"GB18030 CJK", "GB18030", "\xD6\xD0z", "?z"},
                      BadInput{"GB18030 invalid lead", "GB18030", "\xFF\xA7\xA1", "?\x80"},
                      BadInput{"GB18030 broken pair", "GB18030", "\xA7\n", "?\n"},
                      BadInput{"GB18030 cut off at end of input", "GB18030", "z\x81\x30\x81",
                               "z???"}),
    [](const auto& info) { return CaseName(info.param.what); });

// Tests the codesets the codec refuses: unknown to iconv, or not keeping ASCII as is.
TEST(IconvCodecTest, OpensOnlyKnownAsciiCodesets) {
  // Only where iconv knows them does their refusal show that they do not keep ASCII.
  for (const char* known : {"UTF-16", "EBCDIC-US"}) {
    if (const auto why = CodesetMissing(known)) GTEST_SKIP() << *why;
  }
  EXPECT_EQ(codec::IconvCodec::Open("NO-SUCH-CODESET"), nullptr);
  EXPECT_EQ(codec::IconvCodec::Open("UTF-16"), nullptr);
  EXPECT_EQ(codec::IconvCodec::Open("EBCDIC-US"), nullptr);
}

// Tests that CP866 is recognised under its names, and only it.
TEST(IconvCodecTest, IdentityOnlyForCp866) {
  for (const char* name : {"CP866", "IBM866", "866", "KOI8-R", "CP1251", "IBM437"}) {
    if (const auto why = CodesetMissing(name)) GTEST_SKIP() << *why;
  }
  for (const char* name : {"CP866", "IBM866", "866"}) EXPECT_TRUE(Open(name)->IsIdentity()) << name;
  for (const char* name : {"KOI8-R", "CP1251", "IBM437"})
    EXPECT_FALSE(Open(name)->IsIdentity()) << name;
}

}  // namespace
