// Fuzzes the iconv codec under TSCII, a codeset in which one byte decodes to as many as four
// characters. The fuzzer's bytes as terminal input: decoded whole, byte by byte and through a room
// of 1 to 40 characters they give the same CP866. The same bytes as CP866 text: encoded in any
// room they give the same bytes, which decode and encode again to themselves.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "codec/iconv_codec.h"
#include "fuzz/codec_fuzz.h"
#include "fuzz/finding.h"

namespace {

using testing_support::kAmpleRoom;

std::unique_ptr<codec::IconvCodec> Open() {
  auto codec = codec::IconvCodec::Open("TSCII");
  if (!codec) fuzzing::Finding("iconv does not open TSCII");
  return codec;
}

std::string Decode(std::string_view bytes, std::size_t chunk, std::size_t room = kAmpleRoom) {
  return fuzzing::Decode(*Open(), bytes, chunk, room);
}

std::string Encode(std::string_view cp866, std::size_t room = kAmpleRoom) {
  return fuzzing::Encode(*Open(), cp866, room);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t whole = size == 0 ? 1 : size;
  const std::size_t room = size == 0 ? 1 : 1 + data[0] % 40;
  const std::string cp866 = Decode(bytes, whole);
  if (Decode(bytes, 1) != cp866) fuzzing::Finding("byte-by-byte reads decode otherwise");
  if (Decode(bytes, whole, room) != cp866) fuzzing::Finding("a small room decodes otherwise");
  if (Decode(bytes, 1, room) != cp866) fuzzing::Finding("a small room decodes reads otherwise");
  const std::string encoded = Encode(bytes);
  if (Encode(bytes, codec::Codec::kLongestEncoding + room) != encoded) {
    fuzzing::Finding("a small room encodes otherwise");
  }
  if (Encode(Decode(encoded, whole)) != encoded) {
    fuzzing::Finding("the encoding does not decode to what encodes to it");
  }
  return 0;
}
