// The two ends of the terminal boundary as plain byte streams, so that a dialogue can run on a
// descriptor or in memory alike.
#pragma once

#include <cstddef>
#include <string_view>

namespace console {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to size bytes into buf, waiting for at least one; 0 at end of input or on an error
  // that ends it.
  virtual std::size_t Read(char* buf, std::size_t size) = 0;
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes all of bytes; false when the sink can take no more.
  virtual bool Write(std::string_view bytes) = 0;
};

}  // namespace console
