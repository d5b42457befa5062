// Runs a codec over a stream that arrives in several reads, or a text, through rooms of a given
// size.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "codec/codec.h"

namespace testing_support {

// Room enough for any text of a test in one call.
inline constexpr std::size_t kAmpleRoom = 4096;

// Decodes the pieces as successive reads of one stream, then ends it; the CP866 text of it all.
// Every call gets a buffer of exactly room characters, so that AddressSanitizer reports a write
// beyond it. Throws std::logic_error when the codec stops making progress.
inline std::string DecodeReads(codec::Codec& codec, const std::vector<std::string_view>& reads,
                               std::size_t room = kAmpleRoom) {
  std::string out;
  const std::unique_ptr<char[]> chunk(new char[room]);
  for (std::string_view bytes : reads) {
    while (!bytes.empty()) {
      const codec::Progress p = codec.Decode(bytes, chunk.get(), room);
      if (p.read > bytes.size() || p.written > room) throw std::logic_error("beyond the room");
      if (p.read == 0 && p.written == 0) throw std::logic_error("Decode took nothing");
      out.append(chunk.get(), p.written);
      bytes.remove_prefix(p.read);
    }
  }
  for (std::size_t calls = 0;; ++calls) {
    const std::size_t n = codec.DecodeEnd(chunk.get(), room);
    if (n > room || calls > 64) throw std::logic_error("DecodeEnd beyond its room or endless");
    if (n == 0) return out;
    out.append(chunk.get(), n);
  }
}

// Encodes cp866 through calls of exactly room bytes each, as DecodeReads decodes.
inline std::string EncodeInRooms(const codec::Codec& codec, std::string_view cp866,
                                 std::size_t room = kAmpleRoom) {
  std::string out;
  const std::unique_ptr<char[]> chunk(new char[room]);
  while (!cp866.empty()) {
    const codec::Progress p = codec.Encode(cp866, chunk.get(), room);
    if (p.read > cp866.size() || p.written > room) throw std::logic_error("beyond the room");
    if (p.read == 0) throw std::logic_error("Encode took nothing");
    out.append(chunk.get(), p.written);
    cp866.remove_prefix(p.read);
  }
  return out;
}

}  // namespace testing_support
