// Tests of the codec each codeset name gets.
#include "codec/codeset_choice.h"

#include <gtest/gtest.h>

#include <string>

#include "case_name.h"
#include "codec_reads.h"
#include "cp866_convert.h"
#include "recode.h"

namespace {

struct Choice {
  const char* codeset;
  std::string bytes;  // "Ёж░" as the chosen codec writes it
  bool utf8;          // whether the choice reports UTF-8
  std::string shown;  // the control codes BEL and ESC and a line feed as it writes them
  bool by_iconv;      // whether the choice is what it is because iconv knows the codeset
};

void PrintTo(const Choice& c, std::ostream* os) {
  *os << c.codeset;
}

class TerminalCodecTest : public ::testing::TestWithParam<Choice> {
 protected:
  void SetUp() override {
    if (!GetParam().by_iconv) return;
    if (const auto why = testing_support::CodesetMissing(GetParam().codeset)) GTEST_SKIP() << *why;
  }
};

// Tests that the codec chosen for a codeset writes a text in that codeset ('?' for what it has
// no place for) and reads it back, as far as the codeset can hold it.
TEST_P(TerminalCodecTest, WritesAndReadsTheCodeset) {
  const auto choice = codec::CodecForCodeset(GetParam().codeset);
  EXPECT_EQ(choice.utf8, GetParam().utf8);
  const auto& codec = choice.codec;
  const std::string cp866 = testing_support::Cp866("Ёж░");
  const std::string bytes = codec::Encode(*codec, cp866);
  EXPECT_EQ(bytes, GetParam().bytes);
  EXPECT_EQ(testing_support::DecodeReads(*codec, {bytes}),
            bytes.ends_with('?') ? cp866.substr(0, 2) + "?" : cp866);
}

// Tests that no control code but the line feed reaches the terminal in any codeset: each is
// written as its CP866 display character, or '?' where the codeset has none.
TEST_P(TerminalCodecTest, ShowsControlCodesAsCharacters) {
  const auto choice = codec::CodecForCodeset(GetParam().codeset);
  EXPECT_EQ(codec::Encode(*choice.codec, "\x07\x1b\n"), GetParam().shown);
}

const std::string kUtf8 = "Ёж░";
const std::string kUtf8Shown = "•←\n";

INSTANTIATE_TEST_SUITE_P(
    Codesets, TerminalCodecTest,
    ::testing::Values(Choice{"UTF-8", kUtf8, true, kUtf8Shown, false},
                      Choice{"utf8", kUtf8, true, kUtf8Shown, false},
                      Choice{"ANSI_X3.4-1968", kUtf8, true, kUtf8Shown, false},  // the C locale
                      Choice{"KOI8-R", "\xB3\xD6\x90", false, "??\n", true},
                      Choice{"CP1251", "\xA8\xE6?", false, "\x95?\n", true},
                      Choice{"ISO-8859-5", "\xA1\xD6?", false, "??\n", true},
                      Choice{"IBM866", "\xF0\xA6\xB0", false, "??\n", true},
                      Choice{"CP866", "\xF0\xA6\xB0", false, "??\n", true},
                      Choice{"NO-SUCH-CODESET", kUtf8, true, kUtf8Shown, false},
                      // iconv knows it, but it does not keep ASCII
                      Choice{"UTF-16", kUtf8, true, kUtf8Shown, true}),
    [](const auto& info) { return testing_support::CaseName(info.param.codeset); });

}  // namespace
