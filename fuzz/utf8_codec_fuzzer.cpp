// Fuzzes the UTF-8 codec both ways. The fuzzer's bytes as terminal input: decoded whole and byte
// by byte they give the same CP866, which encodes to valid UTF-8 with no control code but the
// line feed, and that decodes back to the text as the screen shows it. The same bytes as CP866
// text: encoded and decoded, they come back as shown. The scalar path gives the same bytes as the
// vector ones, both ways.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "console/utf8_codec.h"
#include "core/cp866.h"
#include "fuzz/finding.h"
#include "utf8_check.h"

namespace {

using console::Codec;
using Path = console::Utf8Codec::Path;

// The vector paths this processor has, each held against the scalar one.
constexpr Path kVectorPaths[] = {Path::kSsse3, Path::kAvx2};

// Decodes bytes as one stream read in pieces of at most chunk bytes. Each call gets exactly the
// room its contract promises, so that AddressSanitizer reports a write beyond it.
std::string Decode(std::string_view bytes, std::size_t chunk, Path path = Path::kScalar) {
  console::Utf8Codec codec(path);
  std::string out;
  for (std::size_t at = 0; at < bytes.size(); at += chunk) {
    const std::string_view read = bytes.substr(at, chunk);
    const std::unique_ptr<char[]> dst(new char[read.size() + Codec::kMaxPending]);
    const std::size_t n = codec.Decode(read, dst.get());
    if (n > read.size() + Codec::kMaxPending) fuzzing::Finding("Decode wrote beyond its room");
    out.append(dst.get(), n);
  }
  const std::unique_ptr<char[]> tail(new char[Codec::kMaxPending]);
  const std::size_t n = codec.DecodeEnd(tail.get());
  if (n > Codec::kMaxPending) fuzzing::Finding("DecodeEnd wrote beyond its room");
  return out.append(tail.get(), n);
}

std::string Encode(std::string_view cp866, Path path = Path::kScalar) {
  const console::Utf8Codec codec(path);
  const std::size_t room = cp866.size() * codec.MaxEncodedLength();
  const std::unique_ptr<char[]> dst(new char[room == 0 ? 1 : room]);
  const std::size_t n = codec.Encode(cp866, dst.get());
  if (n > room) fuzzing::Finding("Encode wrote beyond its room");
  return {dst.get(), n};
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
  const std::string cp866 = Decode(bytes, size == 0 ? 1 : size);
  if (Decode(bytes, 1) != cp866) fuzzing::Finding("byte-by-byte reads decode otherwise");
  const std::string utf8 = Encode(cp866);
  const std::string bytes_shown = Encode(bytes);
  const std::string shown = Shown(cp866);
  for (const Path path : kVectorPaths) {
    if (!console::Utf8Codec::Supports(path)) continue;
    if (Decode(bytes, size == 0 ? 1 : size, path) != cp866) {
      fuzzing::Finding("a vector path decodes otherwise");
    }
    if (Decode(bytes, 1, path) != cp866) fuzzing::Finding("a vector path decodes reads otherwise");
    if (Encode(cp866, path) != utf8) fuzzing::Finding("a vector path encodes otherwise");
    if (Encode(bytes, path) != bytes_shown) {
      fuzzing::Finding("a vector path encodes CP866 text otherwise");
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
