// Runs a codec's decoder over a stream that arrives in several reads.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/codec.h"

namespace testing_support {

// Decodes the pieces as successive reads of one stream, then ends it; the CP866 text of it all.
// Each call gets exactly the room its contract promises, so that AddressSanitizer reports a write
// beyond it.
inline std::string DecodeReads(console::Codec& codec, const std::vector<std::string_view>& reads) {
  std::string out;
  for (const std::string_view bytes : reads) {
    const std::unique_ptr<char[]> chunk(new char[bytes.size() + console::Codec::kMaxPending]);
    out.append(chunk.get(), codec.Decode(bytes, chunk.get()));
  }
  const std::unique_ptr<char[]> tail(new char[console::Codec::kMaxPending]);
  return out.append(tail.get(), codec.DecodeEnd(tail.get()));
}

}  // namespace testing_support
