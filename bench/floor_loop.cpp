// The floor of a session: the cheapest loop that still does the part of a program's work that no
// program can leave out, against which the session benchmark measures the programs. It reads the
// input in 64 KiB reads and finds every line break with memchr; for every addition (a fixed number
// of lines) it takes one record-sized block from a 1 MiB pool and links it to the one before; it
// writes as many bytes as the program wrote, through a 256 KiB buffer. No decoding, encoding, word
// splitting, lookup or layout. Three kinds, by what they do with the records:
// - honest: copies each answer into its record, as far as the record holds, with the pool's pages
//   asked for 256 KiB at a time as the programs' pool does; then, for the listing, walks every
//   record from the first along the links and writes its bytes, the rest of the output an equal
//   piece of a constant text for each input line;
// - old: fills each record with zeros, pages asked for ahead, and never reads the records back;
// - plain: as old, but each page faults in at its first write.
//
// Usage: floor_loop honest|old|plain RECORD_SIZE LINES_PER_ADDITION INPUT_LINES OUTPUT_BYTES
//        < input > output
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

enum class Kind { kHonest, kOld, kPlain };

class Writer {
 public:
  Writer() : buf_(new char[kWriteSize]) {}
  ~Writer() { Flush(); }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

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
  Pool(std::size_t record_size, bool ahead) : size_(record_size), ahead_(ahead) {}
  char* Take() {
    if (left_ < size_) {
      blocks_.emplace_back(new char[kPoolBlock]);
      next_ = blocks_.back().get(), left_ = kPoolBlock, ready_ = 0;
    }
    if (ahead_ && ready_ < size_) {
      ready_ = std::min(left_, kPoolWindow);
      reg::Prefault(next_, ready_);
    }
    char* p = next_;
    next_ += size_, left_ -= size_, ready_ -= std::min(ready_, size_);
    return p;
  }

 private:
  std::size_t size_;
  bool ahead_;  // whether pages are asked for before their first write
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* next_ = nullptr;
  std::size_t left_ = 0;   // bytes of the current block not yet taken
  std::size_t ready_ = 0;  // bytes of them whose pages were asked for
};

// The records of an honest floor: the answers' bytes, then the link to the next record.
class Chain {
 public:
  Chain(Pool& pool, std::size_t record_size)
      : pool_(pool), room_(record_size - sizeof(char*)), link_(record_size - sizeof(char*)) {}

  // Copies one answer into the record being filled, as far as it holds, starting a record first
  // when the last one is complete.
  void Answer(const char* text, std::size_t n) {
    if (filling_ == nullptr) Start();
    const std::size_t take = std::min(n, room_ - used_);
    std::memcpy(filling_ + used_, text, take);
    used_ += take;
  }
  // Ends the record being filled.
  void EndRecord() { filling_ = nullptr; }

  // Writes each record's bytes, from the first along the links, as the listing takes them.
  void List(Writer& out) const {
    for (const char* r = first_; r != nullptr; r = LinkOf(r)) out.Put(r, link_ + sizeof(char*));
  }

 private:
  void Start() {
    filling_ = pool_.Take();
    used_ = 0;
    std::memset(filling_, 0, room_);
    SetLink(filling_, nullptr);
    if (last_ != nullptr) SetLink(last_, filling_);
    if (first_ == nullptr) first_ = filling_;
    last_ = filling_;
  }
  const char* LinkOf(const char* r) const {
    const char* next = nullptr;
    std::memcpy(&next, r + link_, sizeof next);
    return next;
  }
  void SetLink(char* r, const char* next) const { std::memcpy(r + link_, &next, sizeof next); }

  Pool& pool_;
  std::size_t room_;  // bytes of a record for the answers
  std::size_t link_;  // where a record's link is
  char* first_ = nullptr;
  char* last_ = nullptr;
  char* filling_ = nullptr;
  std::size_t used_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const std::string kind_name = argc == 6 ? argv[1] : "";
  if (kind_name != "honest" && kind_name != "old" && kind_name != "plain") {
    std::fprintf(stderr,
                 "usage: %s honest|old|plain RECORD_SIZE LINES_PER_ADDITION INPUT_LINES "
                 "OUTPUT_BYTES\n",
                 argv[0]);
    return 2;
  }
  const Kind kind = kind_name == "honest" ? Kind::kHonest
                    : kind_name == "old"  ? Kind::kOld
                                          : Kind::kPlain;
  const std::size_t record_size = std::stoul(argv[2]);
  const std::size_t lines_per_addition = std::stoul(argv[3]);
  const std::size_t lines = std::stoull(argv[4]);
  const std::size_t output_bytes = std::stoull(argv[5]);
  if (record_size <= sizeof(char*) || lines_per_addition == 0) return 2;

  // The honest floor's listing writes every record; each input line takes an equal piece of the
  // rest of the output, and what the pieces leave over follows the last line.
  const std::size_t listing = kind == Kind::kHonest ? lines / lines_per_addition * record_size : 0;
  const std::size_t prompts = output_bytes - std::min(listing, output_bytes);
  const std::size_t piece = lines != 0 ? prompts / lines : 0;
  const std::string text(std::max(piece, prompts - piece * lines), '*');

  std::unique_ptr<char[]> buf(new char[kReadSize]);
  Writer out;
  Pool pool(record_size, kind != Kind::kPlain);
  Chain chain(pool, record_size);
  // The lines after the last addition (the listing's and the end's) are no answers.
  const std::size_t answer_lines = lines / lines_per_addition * lines_per_addition;
  std::size_t line = 0;
  // An answer that a read cuts is copied in two pieces.
  for (ssize_t got; (got = ::read(STDIN_FILENO, buf.get(), kReadSize)) > 0;) {
    const char* p = buf.get();
    const char* const end = p + got;
    for (const char* eol;
         (eol = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p))));
         p = eol + 1) {
      out.Put(text.data(), piece);
      const bool answer = line < answer_lines;
      const bool last_of_addition = ++line % lines_per_addition == 0;
      if (kind == Kind::kHonest && answer) {
        chain.Answer(p, static_cast<std::size_t>(eol - p));
        if (last_of_addition) chain.EndRecord();
      } else if (kind != Kind::kHonest && last_of_addition) {
        std::memset(pool.Take(), 0, record_size);
      }
    }
    if (kind == Kind::kHonest && line < answer_lines) {
      chain.Answer(p, static_cast<std::size_t>(end - p));
    }
  }
  out.Put(text.data(), prompts - piece * lines);
  chain.List(out);
  return 0;
}
