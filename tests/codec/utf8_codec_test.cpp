// Tests of the UTF-8 codec on every path this processor has, against known answers: the whole
// code page both ways with the expected bytes built from its code points, the code points at
// each edge of its mapping, streams split anywhere, and input that CP866 cannot hold or that is
// not UTF-8 at all, alone and amid the letters the vector kernels take.
#include "codec/utf8_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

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

// Letters around a case, so that a vector kernel meets it inside one of its blocks.
constexpr char kLettersBefore[] = "ФамилияИмя";
constexpr char kLettersAfter[] = " Отчество Дата рождения";
constexpr auto kLettersBeforeCp866 = reg::cp866::FromUtf8(kLettersBefore);
constexpr auto kLettersAfterCp866 = reg::cp866::FromUtf8(kLettersAfter);

// Bytes the wider of the blocks of path's kernel takes: each position of a block of either
// direction, for a case to stand at.
std::size_t PositionsOf(const PathEntry& path) {
  return path.kernel != nullptr ? std::max(path.kernel->decode_block, path.kernel->encode_block)
                                : 1;
}

// Tests that bytes decode on path to the CP866 expected, alone and amid letters at each position
// of a kernel's block.
void ExpectDecoded(const PathEntry& path, std::string_view bytes, std::string_view expected,
                   const std::string& what) {
  codec::Utf8Codec alone(path.path);
  EXPECT_EQ(testing_support::DecodeReads(alone, {bytes}), expected) << what;
  for (std::size_t shift = 0; shift < PositionsOf(path); ++shift) {
    const std::string ahead(shift, 'x');
    const std::string text = ahead + kLettersBefore + std::string(bytes) + kLettersAfter;
    codec::Utf8Codec amid(path.path);
    EXPECT_EQ(testing_support::DecodeReads(amid, {text}),
              ahead + std::string(kLettersBeforeCp866.view()) + std::string(expected) +
                  std::string(kLettersAfterCp866.view()))
        << what << ", " << shift << " bytes further on";
  }
}

// Tests that cp866 encodes on path to the UTF-8 expected, alone and amid letters at each position
// of a kernel's block.
void ExpectEncoded(const PathEntry& path, std::string_view cp866, std::string_view expected,
                   const std::string& what) {
  const codec::Utf8Codec codec(path.path);
  EXPECT_EQ(testing_support::EncodeInRooms(codec, cp866), expected) << what;
  for (std::size_t shift = 0; shift < PositionsOf(path); ++shift) {
    const std::string ahead(shift, 'x');
    EXPECT_EQ(testing_support::EncodeInRooms(
                  codec, ahead + std::string(kLettersBeforeCp866.view()) + std::string(cp866) +
                             std::string(kLettersAfterCp866.view())),
              ahead + kLettersBefore + std::string(expected) + kLettersAfter)
        << what << ", " << shift << " bytes further on";
  }
}

// A code point and the byte it is stored as: its CP866 code, or '?' where CP866 has none.
struct Edge {
  char32_t cp;
  unsigned char byte;
};

// Both sides of every edge of CP866's mapping, with the code page's own bytes, and the seams
// between its runs of letters (Я|а, п|р), where the bytes jump.
constexpr Edge kEdges[] = {
    {0x007F, 0x7F}, {0x0080, '?'},  {0x009F, '?'},  {0x00A0, 0xFF}, {0x00A1, '?'},  {0x00A3, '?'},
    {0x00A4, 0xFD}, {0x00A5, '?'},  {0x00AF, '?'},  {0x00B0, 0xF8}, {0x00B1, '?'},  {0x00B6, '?'},
    {0x00B7, 0xFA}, {0x00B8, '?'},  {0x0400, '?'},  {0x0401, 0xF0}, {0x0402, '?'},  {0x0403, '?'},
    {0x0404, 0xF2}, {0x0405, '?'},  {0x0406, '?'},  {0x0407, 0xF4}, {0x0408, '?'},  {0x040D, '?'},
    {0x040E, 0xF6}, {0x040F, '?'},  {0x0410, 0x80}, {0x042F, 0x9F}, {0x0430, 0xA0}, {0x043F, 0xAF},
    {0x0440, 0xE0}, {0x044F, 0xEF}, {0x0450, '?'},  {0x0451, 0xF1}, {0x0452, '?'},  {0x0453, '?'},
    {0x0454, 0xF3}, {0x0455, '?'},  {0x0456, '?'},  {0x0457, 0xF5}, {0x0458, '?'},  {0x045D, '?'},
    {0x045E, 0xF7}, {0x045F, '?'},  {0x2115, '?'},  {0x2116, 0xFC}, {0x2117, '?'},  {0x2218, '?'},
    {0x2219, 0xF9}, {0x221A, 0xFB}, {0x221B, '?'},  {0x24FF, '?'},  {0x2500, 0xC4}, {0x2501, '?'},
    {0x2502, 0xB3}, {0x2503, '?'},  {0x250B, '?'},  {0x250C, 0xDA}, {0x250D, '?'},  {0x250F, '?'},
    {0x2510, 0xBF}, {0x2511, '?'},  {0x2513, '?'},  {0x2514, 0xC0}, {0x2515, '?'},  {0x2517, '?'},
    {0x2518, 0xD9}, {0x2519, '?'},  {0x251B, '?'},  {0x251C, 0xC3}, {0x251D, '?'},  {0x2523, '?'},
    {0x2524, 0xB4}, {0x2525, '?'},  {0x252B, '?'},  {0x252C, 0xC2}, {0x252D, '?'},  {0x2533, '?'},
    {0x2534, 0xC1}, {0x2535, '?'},  {0x253B, '?'},  {0x253C, 0xC5}, {0x253D, '?'},  {0x254F, '?'},
    {0x2550, 0xCD}, {0x256C, 0xCE}, {0x256D, '?'},  {0x257F, '?'},  {0x2580, 0xDF}, {0x2581, '?'},
    {0x2583, '?'},  {0x2584, 0xDC}, {0x2585, '?'},  {0x2587, '?'},  {0x2588, 0xDB}, {0x2589, '?'},
    {0x258B, '?'},  {0x258C, 0xDD}, {0x258D, '?'},  {0x258F, '?'},  {0x2590, 0xDE}, {0x2591, 0xB0},
    {0x2593, 0xB2}, {0x2594, '?'},  {0x259F, '?'},  {0x25A0, 0xFE}, {0x25A1, '?'},
};

// Tests that the table of edges has both sides of every edge of the code page's table: each code
// point CP866 holds beside one it lacks, and that one.
TEST(Utf8MappingEdgeTest, TableHasEveryEdgeOfTheCodePage) {
  std::set<char32_t> held;
  for (char32_t cp = 0; cp < 0x80; ++cp) held.insert(cp);
  held.insert(reg::cp866::kUpperHalf.begin(), reg::cp866::kUpperHalf.end());
  ASSERT_EQ(held.size(), 256u);
  std::set<char32_t> edges;
  for (const char32_t cp : held) {
    for (const char32_t beside : {cp - 1, cp + 1}) {
      if (beside <= 0x10FFFF && !held.contains(beside)) edges.insert({cp, beside});  // not below 0
    }
  }
  for (const char32_t cp : edges) {
    EXPECT_TRUE(std::any_of(std::begin(kEdges), std::end(kEdges),
                            [cp](const Edge& e) { return e.cp == cp; }))
        << "U+" << std::hex << static_cast<unsigned>(cp) << " is missing";
  }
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

// Tests each code point at an edge of the mapping: its UTF-8 decodes to its CP866 byte or '?', and
// the byte, where CP866 has one for it in the upper half, encodes to it again.
TEST_P(Utf8CodecTest, MappingEdgesBothWays) {
  for (const Edge& e : kEdges) {
    std::ostringstream what;
    what << "U+" << std::hex << static_cast<unsigned>(e.cp);
    ExpectDecoded(GetParam(), Utf8Of(e.cp), std::string(1, static_cast<char>(e.byte)), what.str());
    if (e.byte >= 0x80) {
      ExpectEncoded(GetParam(), std::string(1, static_cast<char>(e.byte)), Utf8Of(e.cp),
                    what.str());
    }
  }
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

// Tests that a long text of two-byte letters read as a terminal's stream is, its first read ending
// on a letter's lead byte at an even or an odd offset, decodes right, and that a kernel carries
// nearly all of it: it is resumed after each read and each block the reference takes, wherever
// they end.
TEST_P(Utf8CodecTest, KernelResumedWhereverAReadEnds) {
  constexpr std::size_t kLetters = 100'000, kRead = 65'536;
  for (const std::string_view ahead : {"", "x", "1\n", "abc"}) {
    std::string text(ahead), expected(ahead);
    for (std::size_t i = 0; i < kLetters; ++i) text += "Ж", expected += '\x86';
    const std::string_view all = text;
    std::vector<std::string_view> reads = {all.substr(0, ahead.size() + 1)};  // up to a lead
    for (std::size_t at = reads[0].size(); at < all.size(); at += kRead) {
      reads.push_back(all.substr(at, kRead));
    }
    codec::Utf8Codec codec(GetParam().path);
    EXPECT_EQ(testing_support::DecodeReads(codec, reads, kRead), expected)
        << ahead.size() << " bytes ahead";
    if (GetParam().kernel != nullptr) {
      EXPECT_GE(codec.kernel_decoded(), text.size() * 99 / 100) << ahead.size() << " bytes ahead";
    }
  }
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

// Bytes of invalid sequences only: each a '?'.
BadInput Invalid(const char* what, std::string bytes) {
  const std::size_t n = bytes.size();
  return {what, std::move(bytes), std::string(n, '?')};
}

// The sequences lead, second, rest for every second byte from first to last.
std::string EverySecond(unsigned lead, unsigned first, unsigned last, std::string_view rest) {
  std::string bytes;
  for (unsigned second = first; second <= last; ++second) {
    bytes += static_cast<char>(lead);
    bytes += static_cast<char>(second);
    bytes += rest;
  }
  return bytes;
}

// Each byte that never starts a sequence, before as many continuation bytes as the longest form
// has.
std::string NeverLeads() {
  std::string bytes;
  for (unsigned lead = 0xC0; lead <= 0xFF; lead = lead == 0xC1 ? 0xF5 : lead + 1) {
    bytes += {static_cast<char>(lead), '\x80', '\xBF', '\x80'};
  }
  return bytes;
}

// A sequence that ends too early before an ASCII letter, for each kind of lead.
std::string TruncatedBeforeAscii() {
  std::string bytes;
  for (const char* cut : {"\xC2", "\xDF", "\xE0\xA0", "\xE1\x80", "\xED\x9F", "\xEF\xBF",
                          "\xF0\x90", "\xF0\x90\x80", "\xF1\x80\x80", "\xF4\x8F\xBF"}) {
    bytes += cut;
    bytes += 'A';
  }
  return bytes;
}

class Utf8BadInputTest : public ::testing::TestWithParam<std::tuple<PathEntry, BadInput>> {};

// Tests that a character outside CP866 becomes one '?' and each invalid byte becomes '?', alone
// and amid letters.
TEST_P(Utf8BadInputTest, BecomesQuestionMarks) {
  const auto& [path, c] = GetParam();
  if (!codec::utf8::Supports(path.path)) GTEST_SKIP() << "not on this processor";
  ExpectDecoded(path, c.bytes, c.expected, c.what);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8BadInputTest,
    ::testing::Combine(
        ::testing::ValuesIn(testing_support::kCodecPaths),
        ::testing::Values(
            BadInput{"euro sign",
                     "a\xE2\x82\xAC"
                     "b",
                     "a?b"},
            BadInput{"emoji", "\xF0\x9F\x98\x80", "?"}, BadInput{"Latin accent", "\xC3\xA9", "?"},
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
            BadInput{"truncated four-byte at end", "\xF0\x9F\x98", "???"},
            // Every invalid form, by the decoder's table of first continuations.
            Invalid("never a lead byte: C0, C1, F5-FF", NeverLeads()),
            Invalid("overlong three bytes: E0 80-9F", EverySecond(0xE0, 0x80, 0x9F, "\xBF")),
            Invalid("encoded surrogates: ED A0-BF", EverySecond(0xED, 0xA0, 0xBF, "\x80")),
            Invalid("overlong four bytes: F0 80-8F", EverySecond(0xF0, 0x80, 0x8F, "\x80\x80")),
            Invalid("beyond U+10FFFF: F4 90-BF", EverySecond(0xF4, 0x90, 0xBF, "\x80\x80")),
            // The valid forms beside them, each one character CP866 lacks.
            BadInput{"lowest two bytes", "\xC2\x80", "?"},
            BadInput{"lowest three bytes", "\xE0\xA0\x80", "?"},
            BadInput{"last before the surrogates", "\xED\x9F\xBF", "?"},
            BadInput{"first after the surrogates", "\xEE\x80\x80", "?"},
            BadInput{"lowest four bytes", "\xF0\x90\x80\x80", "?"},
            BadInput{"U+10FFFF", "\xF4\x8F\xBF\xBF", "?"},
            // Sequences that end too early: a '?' for each byte they had.
            BadInput{"every kind truncated then ASCII", TruncatedBeforeAscii(),
                     "?A?A??A??A??A??A??A???A???A???A"},
            Invalid("truncated two-byte at end", "\xDF"),
            Invalid("truncated three-byte at end", "\xE0\xA0"),
            Invalid("truncated surrogate's neighbour at end", "\xED\x9F"),
            Invalid("truncated four-byte after two at end", "\xF0\x90"),
            Invalid("truncated highest four-byte at end", "\xF4\x8F\xBF"))));

}  // namespace
