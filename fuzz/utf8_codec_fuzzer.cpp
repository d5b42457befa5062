// Fuzzes the UTF-8 codec both ways. The fuzzer's bytes as terminal input: decoded whole, byte by
// byte and through a small room they give the same CP866, which encodes to valid UTF-8 with no
// control code but the line feed, and that decodes back to the text as the screen shows it. The
// same bytes as CP866 text: encoded and decoded, they come back as shown. The vector paths give
// the reference's bytes, both ways.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "codec/utf8_codec.h"
#include "codec/utf8_kernel.h"
#include "core/cp866.h"
#include "fuzz/codec_fuzz.h"
#include "fuzz/finding.h"
#include "utf8_check.h"

namespace {

using Path = codec::Utf8Codec::Path;
using testing_support::kAmpleRoom;

// Every path but the scalar one they are held to.
constexpr auto kVectorPaths = std::span(codec::utf8::kPaths).subspan(1);

std::string Decode(std::string_view bytes, std::size_t chunk, Path path = Path::kScalar,
                   std::size_t room = kAmpleRoom) {
  codec::Utf8Codec codec(path);
  return fuzzing::Decode(codec, bytes, chunk, room);
}

std::string Encode(std::string_view cp866, Path path = Path::kScalar,
                   std::size_t room = kAmpleRoom) {
  return fuzzing::Encode(codec::Utf8Codec(path), cp866, room);
}

// CP866 text as read back from the screen: a control code other than the line feed is written
// as the character the CP866 display shows for it, which reads back as its CP866 byte, or '?'
// where CP866 has none.
std::string Shown(std::string_view cp866) {
  std::string out;
  for (const char c : cp866) {
    const char32_t cp = reg::cp866::ShownCodePoint(static_cast<unsigned char>(c));
    out += static_cast<char>(reg::cp866::FromUnicode(cp));
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t whole = size == 0 ? 1 : size;
  // A room of 1 to 40, from the first byte: characters and blocks cut by its end.
  const std::size_t room = size == 0 ? 1 : 1 + data[0] % 40;
  const std::string cp866 = Decode(bytes, whole);
  if (Decode(bytes, 1) != cp866) fuzzing::Finding("byte-by-byte reads decode otherwise");
  if (Decode(bytes, whole, Path::kScalar, room) != cp866) {
    fuzzing::Finding("a small room decodes otherwise");
  }
  const std::string utf8 = Encode(cp866);
  const std::string bytes_shown = Encode(bytes);
  if (Encode(bytes, Path::kScalar, room + 2) != bytes_shown) {
    fuzzing::Finding("a small room encodes otherwise");
  }
  const std::string shown = Shown(cp866);
  for (const auto& entry : kVectorPaths) {
    const Path path = entry.path;
    if (!codec::utf8::Supports(path)) continue;
    if (Decode(bytes, whole, path) != cp866) fuzzing::Finding("a vector path decodes otherwise");
    if (Decode(bytes, 1, path) != cp866) fuzzing::Finding("a vector path decodes reads otherwise");
    if (Decode(bytes, whole, path, room + 16) != cp866) {
      fuzzing::Finding("a vector path decodes otherwise in a small room");
    }
    if (Encode(cp866, path) != utf8) fuzzing::Finding("a vector path encodes otherwise");
    if (Encode(bytes, path) != bytes_shown) {
      fuzzing::Finding("a vector path encodes CP866 text otherwise");
    }
    if (Encode(bytes, path, room + 32) != bytes_shown) {
      fuzzing::Finding("a vector path encodes otherwise in a small room");
    }
    // The encodings are runs of letters, which the fuzzer's bytes seldom are.
    if (Decode(utf8, utf8.size() + 1, path) != shown) {
      fuzzing::Finding("a vector path decodes the encoding otherwise");
    }
    if (Decode(bytes_shown, size + 1, path) != Shown(bytes)) {
      fuzzing::Finding("a vector path decodes CP866 text's encoding otherwise");
    }
  }
  if (!testing_support::IsValidUtf8(utf8)) fuzzing::Finding("the encoding is not valid UTF-8");
  for (const char c : utf8) {
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7F) {
      fuzzing::Finding("the encoding holds a control code");
    }
  }
  if (Decode(utf8, utf8.size() + 1) != shown) fuzzing::Finding("decoding the encoding differs");
  if (Decode(bytes_shown, size + 1) != Shown(bytes)) {
    fuzzing::Finding("CP866 text did not come back as shown");
  }
  return 0;
}
