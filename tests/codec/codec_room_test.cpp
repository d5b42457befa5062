// Tests that every codec converts through a room of any size exactly what it converts with room to
// spare, writing nothing past the room: one byte may decode to several characters (TSCII) and one
// character encode to several bytes, and what does not fit waits for the next call.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "codec/cp866_codec.h"
#include "codec/iconv_codec.h"
#include "codec/utf8_codec.h"
#include "codec/utf8_kernel.h"
#include "codec_reads.h"

namespace {

using testing_support::DecodeReads;
using testing_support::EncodeInRooms;

struct CodecCase {
  const char* name;
  std::function<std::unique_ptr<codec::Codec>()> open;
};

void PrintTo(const CodecCase& c, std::ostream* os) {
  *os << c.name;
}

std::function<std::unique_ptr<codec::Codec>()> Iconv(const char* codeset) {
  return [codeset] { return std::unique_ptr<codec::Codec>(codec::IconvCodec::Open(codeset)); };
}

std::function<std::unique_ptr<codec::Codec>()> Utf8(codec::utf8::Path path) {
  return [path] { return std::unique_ptr<codec::Codec>(new codec::Utf8Codec(path)); };
}

// Every byte value, then every byte value after each lead-like byte, then Cyrillic UTF-8 and a
// character cut off at the end: broken, expanding and multibyte input of every kind.
std::string Bytes() {
  std::string text;
  for (unsigned b = 0; b < 256; ++b) text += static_cast<char>(b);
  for (const unsigned lead : {0x82u, 0x8Cu, 0xA7u, 0xAAu, 0xD0u, 0xE2u, 0xF0u}) {
    for (unsigned b = 0; b < 256; b += 7) text += {static_cast<char>(lead), static_cast<char>(b)};
  }
  return text + "Фамилия Имя Отчество 5 мая 1990\n\xD0";
}

// Every CP866 byte, amid letters.
std::string Cp866() {
  std::string text;
  for (unsigned b = 0; b < 256; ++b) text += {'\xA0', static_cast<char>(b), '\x8F'};
  return text;
}

class CodecRoomTest : public ::testing::TestWithParam<CodecCase> {
 protected:
  void SetUp() override {
    if (!GetParam().open()) GTEST_SKIP() << "iconv does not know " << GetParam().name;
  }
};

// Tests decoding in rooms of 1 to 40 characters and more, in one read and in reads of one byte,
// of input of every kind and of input that leaves characters in the decoder's state at its end
// (TSCII's 0x87 holds two).
TEST_P(CodecRoomTest, DecodesInAnyRoom) {
  for (const std::string& bytes : {Bytes(), std::string("bc\xAA\xAB\xAC\x82\x87")}) {
    const auto ample = GetParam().open();
    const std::string expected = DecodeReads(*ample, {bytes});
    std::vector<std::string_view> single;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      single.push_back(std::string_view(bytes).substr(i, 1));
    }
    for (std::size_t room = 1; room <= 80; room += room < 40 ? 1 : 13) {
      const auto codec = GetParam().open();
      EXPECT_EQ(DecodeReads(*codec, {bytes}, room), expected) << "room " << room;
      const auto by_bytes = GetParam().open();
      EXPECT_EQ(DecodeReads(*by_bytes, single, room), expected) << "room " << room;
    }
  }
}

// Tests encoding in rooms from the longest character up.
TEST_P(CodecRoomTest, EncodesInAnyRoom) {
  const std::string cp866 = Cp866();
  const auto codec = GetParam().open();
  const std::string expected = EncodeInRooms(*codec, cp866);
  for (std::size_t room = codec::Codec::kLongestEncoding; room <= 100; ++room) {
    EXPECT_EQ(EncodeInRooms(*codec, cp866, room), expected) << "room " << room;
  }
}

// The UTF-8 codec on each of its paths, then the others.
std::vector<CodecCase> Codecs() {
  static const std::vector<std::string> kUtf8Names = [] {
    std::vector<std::string> names;
    for (const auto& entry : codec::utf8::kPaths) names.push_back(std::string("Utf8") + entry.name);
    return names;
  }();
  std::vector<CodecCase> cases;
  for (std::size_t i = 0; i < std::size(codec::utf8::kPaths); ++i) {
    cases.push_back({kUtf8Names[i].c_str(), Utf8(codec::utf8::kPaths[i].path)});
  }
  cases.insert(
      cases.end(),
      {CodecCase{"Cp866", [] { return std::unique_ptr<codec::Codec>(new codec::Cp866Codec); }},
       CodecCase{"Koi8R", Iconv("KOI8-R")}, CodecCase{"Gb18030", Iconv("GB18030")},
       CodecCase{"Tscii", Iconv("TSCII")}, CodecCase{"EucJp", Iconv("EUC-JP")}});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Codecs, CodecRoomTest, ::testing::ValuesIn(Codecs()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
