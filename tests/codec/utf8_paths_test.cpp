// Tests that the UTF-8 codec's vector paths give the reference's bytes on generated texts of every
// kind it meets, read in one piece or in two split anywhere, in ample room and in exactly the
// room the text needs, and that their kernels take the runs of names and numbers they are for.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "codec/utf8_codec.h"
#include "codec/utf8_kernel.h"
#include "codec_paths.h"
#include "codec_reads.h"
#include "core/cp866.h"

namespace {

using Path = codec::Utf8Codec::Path;
using Pieces = std::vector<std::string>;

// The pieces a text is made of, by kind, with the weight of the kind in the mix.
struct Kind {
  Pieces pieces;
  unsigned weight;
};

struct Mix {
  const char* name;
  std::vector<Kind> kinds;
};

void PrintTo(const Mix& m, std::ostream* os) {
  *os << m.name;
}

// Each vector path is held against the scalar one.
using codec::utf8::PathEntry;
using testing_support::kVectorPaths;

using PathAndMix = std::tuple<PathEntry, Mix>;

// The name of a test of a path on a mix.
std::string NameOf(const ::testing::TestParamInfo<PathAndMix>& info) {
  return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

// Each piece a string of one byte, from first to last.
Pieces Bytes(unsigned first, unsigned last) {
  Pieces pieces;
  for (unsigned b = first; b <= last; ++b) pieces.emplace_back(1, static_cast<char>(b));
  return pieces;
}

// Each piece lead followed by one continuation byte, from first to last.
Pieces TwoByte(unsigned lead, unsigned first = 0x80, unsigned last = 0xBF) {
  Pieces pieces;
  for (unsigned c = first; c <= last; ++c) {
    pieces.push_back({static_cast<char>(lead), static_cast<char>(c)});
  }
  return pieces;
}

Pieces operator+(Pieces a, const Pieces& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A text of up to max_pieces pieces, each of a kind drawn by weight.
std::string Generate(const Mix& mix, std::mt19937& random, unsigned max_pieces) {
  unsigned total = 0;
  for (const Kind& k : mix.kinds) total += k.weight;
  std::string text;
  for (unsigned n = random() % (max_pieces + 1); n > 0; --n) {
    unsigned pick = random() % total;
    const Kind* kind = mix.kinds.data();
    while (pick >= kind->weight) pick -= kind++->weight;
    text += kind->pieces[random() % kind->pieces.size()];
  }
  return text;
}

constexpr unsigned kTexts = 300;
constexpr unsigned kMaxPieces = 60;

// Terminal input: ASCII and the letters in every mix, with the other two-byte forms of their leads,
// other characters and broken sequences now and then in some.
const Kind kAscii{Bytes(0x00, 0x7F), 6};
const Kind kLetters{TwoByte(0xD0, 0x90, 0xBF) + TwoByte(0xD1, 0x80, 0x8F) + Pieces{"Ё", "ё"}, 6};
const Kind kNeighbours{TwoByte(0xD0, 0x80, 0x80) + TwoByte(0xD0, 0x82, 0x8F) +
                           TwoByte(0xD1, 0x90, 0x90) + TwoByte(0xD1, 0x92, 0xBF),
                       1};
const Kind kOtherTwoByte{TwoByte(0xC2) + TwoByte(0xD2) + TwoByte(0xDF), 1};
const Kind kLonger{
    {"№", "░", "€", "\xEF\xBF\xBF", "\xE0\xA0\x80", "\U0001F600", "\xF4\x8F\xBF\xBF"}, 1};
const Kind kBroken{Bytes(0x80, 0xBF) + Bytes(0xC0, 0xC1) + Bytes(0xF5, 0xFF) +
                       Pieces{"\xD0", "\xD1", "\xE2\x82", "\xF0\x9F\x98", "\xED\xA0\x80"},
                   1};

class Utf8DecodePathsTest : public ::testing::TestWithParam<PathAndMix> {};

// Tests that a vector path decodes a text as the scalar one does, whole and split in two reads at
// every byte, in ample room and in exactly the room of the whole text.
TEST_P(Utf8DecodePathsTest, SameCp866) {
  const auto& [path, mix] = GetParam();
  if (!codec::utf8::Supports(path.path)) GTEST_SKIP() << "no " << path.name << " here";
  std::mt19937 random(1);
  for (unsigned t = 0; t < kTexts; ++t) {
    const std::string text = Generate(mix, random, kMaxPieces);
    const std::string_view view = text;
    codec::Utf8Codec scalar(Path::kScalar);
    const std::string expected = testing_support::DecodeReads(scalar, {view});
    for (const std::size_t room :
         {testing_support::kAmpleRoom, std::max<std::size_t>(expected.size(), 1)}) {
      for (std::size_t split = 0; split <= text.size(); ++split) {
        codec::Utf8Codec vector(path.path);
        ASSERT_EQ(
            testing_support::DecodeReads(vector, {view.substr(0, split), view.substr(split)}, room),
            expected)
            << "text " << t << " split at " << split << " room " << room;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Mixes, Utf8DecodePathsTest,
    ::testing::Combine(
        ::testing::ValuesIn(kVectorPaths),
        ::testing::Values(Mix{"AsciiAndLetters", {kAscii, kLetters}},
                          Mix{"MostlyAscii", {kAscii, {kLetters.pieces, 1}}},
                          Mix{"NeighboursOfLetters", {kAscii, kLetters, kNeighbours}},
                          Mix{"OtherTwoByteForms", {kAscii, kLetters, kOtherTwoByte}},
                          Mix{"LongerForms", {kAscii, kLetters, kLonger}},
                          Mix{"BrokenSequences", {kAscii, kLetters, kBroken}},
                          Mix{"Everything",
                              {kAscii, kLetters, kNeighbours, kOtherTwoByte, kLonger, kBroken}})),
    NameOf);

// CP866 text: the characters the vector steps take, and the ones the screen shows otherwise or
// that are no letters.
const Kind kShownAsIs{Bytes(0x20, 0x7E) + Pieces{"\n"} + Bytes(0x80, 0xAF) + Bytes(0xE0, 0xF1), 12};
const Kind kControls{Bytes(0x00, 0x09) + Bytes(0x0B, 0x1F) + Pieces{"\x7F"}, 1};
const Kind kSigns{Bytes(0xB0, 0xDF) + Bytes(0xF2, 0xFF), 1};

class Utf8EncodePathsTest : public ::testing::TestWithParam<PathAndMix> {};

// Tests that a vector path encodes every prefix of a text as the scalar one does, so every length
// of its end, in ample room and in exactly the room of the prefix.
TEST_P(Utf8EncodePathsTest, SameUtf8) {
  const auto& [path, mix] = GetParam();
  if (!codec::utf8::Supports(path.path)) GTEST_SKIP() << "no " << path.name << " here";
  const codec::Utf8Codec scalar(Path::kScalar), vector(path.path);
  std::mt19937 random(1);
  for (unsigned t = 0; t < kTexts; ++t) {
    const std::string text = Generate(mix, random, 2 * kMaxPieces);
    for (std::size_t size = 0; size <= text.size(); ++size) {
      const std::string_view prefix = std::string_view(text).substr(0, size);
      const std::string expected = testing_support::EncodeInRooms(scalar, prefix);
      ASSERT_EQ(testing_support::EncodeInRooms(vector, prefix), expected)
          << "text " << t << " size " << size;
      ASSERT_EQ(
          testing_support::EncodeInRooms(vector, prefix, std::max<std::size_t>(expected.size(), 1)),
          expected)
          << "text " << t << " size " << size << " in its own room";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Mixes, Utf8EncodePathsTest,
    ::testing::Combine(::testing::ValuesIn(kVectorPaths),
                       ::testing::Values(Mix{"ShownAsThemselves", {kShownAsIs}},
                                         Mix{"MostlyAscii",
                                             {{Bytes(0x20, 0x7E), 12}, {Bytes(0x80, 0xAF), 1}}},
                                         Mix{"ControlCodes", {kShownAsIs, kControls}},
                                         Mix{"Signs", {kShownAsIs, kSigns}},
                                         Mix{"Everything", {kShownAsIs, kControls, kSigns}})),
    NameOf);

class Utf8KernelTest : public ::testing::TestWithParam<PathEntry> {};

// Tests that a kernel takes the runs of names, numbers and line breaks of a session, all but the
// last block, so that the vector paths are the ones the tests above try.
TEST_P(Utf8KernelTest, TakesTheRunsItIsFor) {
  const PathEntry path = GetParam();
  if (!codec::utf8::Supports(path.path)) GTEST_SKIP() << "no " << path.name << " here";
  const codec::utf8::Kernel& kernel = *codec::utf8::KernelOf(path.path);
  const std::string utf8 = "1\nЁлкина988\nИван\nАндреевна\n25\nфевраля\n1978\n3\n";
  std::string cp866(utf8.size(), '\0');
  const codec::Progress decoded = kernel.decode(reinterpret_cast<const unsigned char*>(utf8.data()),
                                                utf8.size(), cp866.data(), cp866.size());
  EXPECT_GE(decoded.read + kernel.decode_block, utf8.size());

  // A row of the listing, taken whole: its end as the block that ends with it.
  static constexpr auto kSign = reg::cp866::FromUtf8("                 рыбы\n");
  const std::string row = cp866.substr(0, decoded.written) + std::string(kSign.view());
  std::string shown(row.size() * 2 + 2 * kernel.encode_block, '\0');
  const codec::Progress encoded = kernel.encode(row.data(), row.size(), shown.data(), shown.size());
  EXPECT_EQ(encoded.read, row.size());
}

// Tests that a kernel's decoding writes no more bytes than it reads, which its bound on the room
// leans on, and nothing past the room, in every room up to a few blocks: the bytes after it keep
// a value no decoded letter or ASCII character has.
TEST_P(Utf8KernelTest, DecodesNoMoreThanItReadsAndWithinTheRoom) {
  const PathEntry path = GetParam();
  if (!codec::utf8::Supports(path.path)) GTEST_SKIP() << "no " << path.name << " here";
  const codec::utf8::Kernel& kernel = *codec::utf8::KernelOf(path.path);
  const std::string untouched(2 * kernel.decode_block, '\xFF');
  std::mt19937 random(1);
  for (unsigned t = 0; t < kTexts; ++t) {
    const std::string text = Generate({"AsciiAndLetters", {kAscii, kLetters}}, random, kMaxPieces);
    for (std::size_t room = 0; room <= 4 * kernel.decode_block; ++room) {
      std::string out = std::string(room, '\0') + untouched;
      const codec::Progress p = kernel.decode(reinterpret_cast<const unsigned char*>(text.data()),
                                              text.size(), out.data(), room);
      ASSERT_LE(p.written, p.read) << "text " << t << " room " << room;
      ASSERT_LE(p.written, room) << "text " << t << " room " << room;
      ASSERT_EQ(out.substr(room), untouched) << "text " << t << " room " << room;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kernels, Utf8KernelTest, ::testing::ValuesIn(kVectorPaths),
                         testing_support::PathName);

// A build with no vector kernel has nothing for these to hold.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Utf8DecodePathsTest);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Utf8EncodePathsTest);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Utf8KernelTest);

}  // namespace
