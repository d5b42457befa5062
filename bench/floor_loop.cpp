// The floor of a session: the cheapest loop that still does the irreducible part of a program's
// work on the same input, against which the session benchmark measures the programs. It reads the
// input in 64 KiB reads and finds every line break with memchr; for every addition (a fixed number
// of lines) it takes one record-sized block from a 1 MiB pool, whose pages it asks for 256 KiB at a
// time as the programs' pool does, and fills it; it writes as many bytes as the program wrote,
// through a 256 KiB buffer, an equal piece of a constant text for each input line. No decoding,
// encoding, word splitting, lookup or layout.
//
// Usage: floor_loop RECORD_SIZE LINES_PER_ADDITION INPUT_LINES OUTPUT_BYTES < input > output
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bytes/prefault.h"

namespace {

constexpr std::size_t kReadSize = std::size_t{64} * 1024;
constexpr std::size_t kWriteSize = std::size_t{256} * 1024;
constexpr std::size_t kPoolBlock = 1 << 20;
constexpr std::size_t kPoolWindow = std::size_t{256} << 10;

class Writer {
 public:
  Writer() : buf_(new char[kWriteSize]) {}
  ~Writer() { Flush(); }

  // Appends n bytes of text, which holds at least n.
  void Put(const char* text, std::size_t n) {
    while (n != 0) {
      if (used_ == kWriteSize) Flush();
      const std::size_t take = std::min(n, kWriteSize - used_);
      std::memcpy(buf_.get() + used_, text, take);
      used_ += take, text += take, n -= take;
    }
  }
  void Flush() {
    for (std::size_t done = 0; done < used_;) {
      const ssize_t put = ::write(STDOUT_FILENO, buf_.get() + done, used_ - done);
      if (put <= 0) std::exit(1);
      done += static_cast<std::size_t>(put);
    }
    used_ = 0;
  }

 private:
  std::unique_ptr<char[]> buf_;
  std::size_t used_ = 0;
};

// Record-sized blocks cut from 1 MiB pieces, never released: the records a session keeps.
class Pool {
 public:
  explicit Pool(std::size_t record_size) : size_(record_size) {}
  void* Take() {
    if (left_ < size_) {
      blocks_.emplace_back(new char[kPoolBlock]);
      next_ = blocks_.back().get(), left_ = kPoolBlock, ready_ = 0;
    }
    if (ready_ < size_) {
      ready_ = std::min(left_, kPoolWindow);
      reg::Prefault(next_, ready_);
    }
    void* p = next_;
    next_ += size_, left_ -= size_, ready_ -= size_;
    return p;
  }

 private:
  std::size_t size_;
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* next_ = nullptr;
  std::size_t left_ = 0;   // bytes of the current block not yet taken
  std::size_t ready_ = 0;  // bytes of them whose pages were asked for
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s RECORD_SIZE LINES_PER_ADDITION INPUT_LINES OUTPUT_BYTES\n",
                 argv[0]);
    return 2;
  }
  const std::size_t record_size = std::stoul(argv[1]);
  const std::size_t lines_per_addition = std::stoul(argv[2]);
  const std::size_t lines = std::stoull(argv[3]);
  const std::size_t output_bytes = std::stoull(argv[4]);

  // The rest of the output, what the pieces leave over, follows the last line.
  const std::size_t piece = lines != 0 ? output_bytes / lines : 0;
  const std::string text(std::max(piece, output_bytes - piece * lines), '*');

  std::unique_ptr<char[]> buf(new char[kReadSize]);
  Writer out;
  Pool pool(record_size);
  std::size_t line = 0;
  for (ssize_t got; (got = ::read(STDIN_FILENO, buf.get(), kReadSize)) > 0;) {
    for (const char *p = buf.get(), *end = p + got;
         (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p))));
         ++p) {
      out.Put(text.data(), piece);
      if (++line % lines_per_addition == 0) std::memset(pool.Take(), 0, record_size);
    }
  }
  out.Put(text.data(), output_bytes - piece * lines);
  return 0;
}
