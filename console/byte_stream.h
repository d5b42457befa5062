// The two ends of the terminal boundary as plain byte streams, so that a dialogue can run on a
// descriptor or in memory alike.
#pragma once

#include <cstddef>
#include <string_view>

namespace console {

// The system's reason why a stream stopped working, kept for the diagnostic line; held in the
// stream itself, so that keeping it needs no memory.
class StreamFailure {
 public:
  // The reason, or null while the stream works.
  const char* failure() const { return reason_[0] != '\0' ? reason_ : nullptr; }

 protected:
  // Keeps the first characters of reason (a "?" for an empty one). Cannot fail.
  void Fail(std::string_view reason) {
    if (reason.empty()) reason = "?";
    const std::size_t n = reason.size() < sizeof reason_ ? reason.size() : sizeof reason_ - 1;
    for (std::size_t i = 0; i < n; ++i) reason_[i] = reason[i];
    reason_[n] = '\0';
  }

 private:
  char reason_[128] = {};
};

class ByteSource : public StreamFailure {
 public:
  virtual ~ByteSource() = default;
  // Reads up to size bytes into buf, waiting for at least one; 0 at end of input, and 0 with
  // failure() set when the read failed.
  virtual std::size_t Read(char* buf, std::size_t size) = 0;
};

class ByteSink : public StreamFailure {
 public:
  virtual ~ByteSink() = default;
  // Writes all of bytes; false, with failure() set, when the sink can take no more.
  virtual bool Write(std::string_view bytes) = 0;
};

}  // namespace console
