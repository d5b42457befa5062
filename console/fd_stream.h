// Byte streams over POSIX file descriptors.
#pragma once

#include "console/byte_stream.h"

namespace console {

class FdSource final : public ByteSource {
 public:
  explicit FdSource(int fd) : fd_(fd) {}
  // Retries interrupted reads; any other error counts as end of input.
  std::size_t Read(char* buf, std::size_t size) override;

 private:
  int fd_;
};

class FdSink final : public ByteSink {
 public:
  explicit FdSink(int fd) : fd_(fd) {}
  // Writes through short and interrupted writes, waits out a non-blocking descriptor; false on
  // any other error, such as a pipe whose reader has gone.
  bool Write(std::string_view bytes) override;

 private:
  int fd_;
};

}  // namespace console
