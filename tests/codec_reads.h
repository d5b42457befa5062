// Runs a codec's decoder over a stream that arrives in several reads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/codec.h"

namespace testing_support {

// Decodes the pieces as successive reads of one stream, then ends it; the CP866 text of it all.
inline std::string DecodeReads(console::Codec& codec, const std::vector<std::string_view>& reads) {
  std::string out;
  for (const std::string_view bytes : reads) {
    std::string chunk(bytes.size() + console::Codec::kMaxPending, '\0');
    chunk.resize(codec.Decode(bytes, chunk.data()));
    out += chunk;
  }
  std::string tail(console::Codec::kMaxPending, '\0');
  tail.resize(codec.DecodeEnd(tail.data()));
  return out + tail;
}

}  // namespace testing_support
