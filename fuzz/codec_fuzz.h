// A codec run over the fuzzer's bytes through rooms of a given size; any write beyond a room, or
// a call that takes nothing, is a finding.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "codec/codec.h"
#include "codec_reads.h"
#include "fuzz/finding.h"

namespace fuzzing {

// Decodes bytes as one stream read in pieces of at most chunk bytes, through calls of room
// characters.
inline std::string Decode(codec::Codec& codec, std::string_view bytes, std::size_t chunk,
                          std::size_t room) {
  std::vector<std::string_view> reads;
  for (std::size_t at = 0; at < bytes.size(); at += chunk) reads.push_back(bytes.substr(at, chunk));
  try {
    return testing_support::DecodeReads(codec, reads, room);
  } catch (const std::logic_error& e) {
    Finding(e.what());
  }
}

// Encodes cp866 through calls of room bytes.
inline std::string Encode(const codec::Codec& codec, std::string_view cp866, std::size_t room) {
  try {
    return testing_support::EncodeInRooms(codec, cp866, room);
  } catch (const std::logic_error& e) {
    Finding(e.what());
  }
}

}  // namespace fuzzing
