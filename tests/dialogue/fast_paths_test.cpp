// Tests the fast helpers against their plain twins: the character masks of every path against
// known masks and the vector ones against the loops, the small copy against memcpy, a row's
// clipping against a string that clips the plain way, and the pages asked for ahead against those
// a first write maps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "bytes/byte_mask.h"
#include "bytes/prefault.h"
#include "bytes/small_copy.h"
#include "core/text.h"
#include "dialogue/row.h"

namespace {

using reg::MaskPath;

// A mask path as a type, for the typed tests.
template <MaskPath P>
struct OnPath {
  static constexpr MaskPath kPath = P;
};

template <class T>
class ByteMaskTest : public ::testing::Test {};

// Every path, the build's own or not: those it lacks skip with the reason.
using MaskPaths = ::testing::Types<OnPath<MaskPath::kLoop>, OnPath<MaskPath::kSse2>>;

class MaskPathName {
 public:
  template <class T>
  static std::string GetName(int) {
    return T::kPath == MaskPath::kLoop ? "Loop" : "Sse2";
  }
};

TYPED_TEST_SUITE(ByteMaskTest, MaskPaths, MaskPathName);

// The text of the known masks: bit k of each mask stands for its character k.
constexpr char kKnownText[] =
    "a b\t\n0\xA0\xFF"
    "9 \r\x80z\x00\xAF ";
static_assert(sizeof kKnownText == 17);

// Tests the masks of a known text, written out bit by bit, on every path the build has: where the
// build has only the loops, nothing else would hold them.
TYPED_TEST(ByteMaskTest, KnownMasks) {
  constexpr MaskPath kPath = TypeParam::kPath;
  if constexpr (!reg::BuildHas(kPath)) {
    GTEST_SKIP() << "this build has no such path";
  } else {
    const char* p = kKnownText;
    EXPECT_EQ(reg::EqualMask<kPath>(p, ' '), 0b1000'0010'0000'0010u);
    EXPECT_EQ(reg::EqualMask<kPath>(p, '\n'), 0b0000'0000'0001'0000u);
    EXPECT_EQ(reg::EqualMask<kPath>(p, '\xFF'), 0b0000'0000'1000'0000u);
    EXPECT_EQ(reg::EqualMask<kPath>(p, '\0'), 0b0010'0000'0000'0000u);
    EXPECT_EQ(reg::EqualMask<kPath>(p, 'q'), 0u);
    EXPECT_EQ(reg::RangeMask<kPath>(p, '\t', '\r'), 0b0000'0100'0001'1000u);
    EXPECT_EQ(reg::RangeMask<kPath>(p, '0', '9'), 0b0000'0001'0010'0000u);
    EXPECT_EQ(reg::RangeMask<kPath>(p, 0x80, 0xAF), 0b0100'1000'0100'0000u);
    EXPECT_EQ(reg::RangeMask<kPath>(p, 0, 0xFF), 0xFFFFu);
    EXPECT_EQ(reg::RangeMask<kPath>(p, 0, 0), 0b0010'0000'0000'0000u);
    EXPECT_EQ(reg::RangeMask<kPath>(p, 0xFF, 0xFF), 0b0000'0000'1000'0000u);
  }
}

template <class T>
class VectorMaskTest : public ::testing::Test {};

using VectorMaskPaths = ::testing::Types<OnPath<MaskPath::kSse2>>;
TYPED_TEST_SUITE(VectorMaskTest, VectorMaskPaths, MaskPathName);

// Tests that each vector path gives the loops' bits for every byte value at every position of the
// 16, amid fillers of both halves of the code page.
TYPED_TEST(VectorMaskTest, SameAsTheLoops) {
  constexpr MaskPath kPath = TypeParam::kPath;
  if constexpr (!reg::BuildHas(kPath)) {
    GTEST_SKIP() << "this build has no such path";
  } else {
    const struct {
      unsigned char low, high;
    } ranges[] = {{'\t', '\r'}, {0x80, 0xAF}, {0, 0xFF}, {0, 0}, {0xFF, 0xFF}, {'0', '9'}};
    for (const char filler : {' ', 'a', '\xA0', '\xFF'}) {
      for (unsigned b = 0; b < 256; ++b) {
        for (unsigned at = 0; at < 16; ++at) {
          char p[16];
          std::memset(p, filler, sizeof p);
          p[at] = static_cast<char>(b);
          for (const char c : {static_cast<char>(b), filler, '\n', ' '}) {
            ASSERT_EQ(reg::EqualMask<kPath>(p, c), reg::EqualMask<MaskPath::kLoop>(p, c))
                << b << " at " << at;
          }
          for (const auto& r : ranges) {
            ASSERT_EQ(reg::RangeMask<kPath>(p, r.low, r.high),
                      reg::RangeMask<MaskPath::kLoop>(p, r.low, r.high))
                << b << " at " << at << " in " << int{r.low} << "-" << int{r.high};
          }
        }
      }
    }
  }
}

// Tests that the small copy moves exactly what memcpy does for every count up to 300, touching
// no guard byte around the destination; the source is exactly n bytes, so that AddressSanitizer
// reports a read beyond it.
TEST(SmallCopyTest, SameAsMemcpy) {
  constexpr std::size_t kGuard = 32;
  std::mt19937 random(3);
  for (std::size_t n = 0; n <= 300; ++n) {
    const std::unique_ptr<char[]> src(new char[n == 0 ? 1 : n]);
    for (std::size_t i = 0; i < n; ++i) src[i] = static_cast<char>(random());
    std::string dst(n + 2 * kGuard, '\x5A');
    std::string expected = dst;
    reg::SmallCopy(dst.data() + kGuard, src.get(), n);
    if (n != 0) std::memcpy(expected.data() + kGuard, src.get(), n);
    ASSERT_EQ(dst, expected) << "n " << n;
  }
}

#if defined(__linux__)
// Tests that the pages from the one holding the start to the one before the one holding the end
// are mapped, with the bytes written before kept, and that no other page is.
TEST(PrefaultTest, MapsTheWholePagesBeforeTheEnd) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  constexpr std::size_t kPages = 6;
  void* const map =
      mmap(nullptr, kPages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(map, MAP_FAILED);
  const auto mapped = [&] {
    unsigned char in[kPages];
    EXPECT_EQ(mincore(map, kPages * page, in), 0);
    std::string pages;
    for (const unsigned char p : in) pages += (p & 1) != 0 ? '#' : '.';
    return pages;
  };
  char* const bytes = static_cast<char*>(map);
  bytes[page - 1] = 'x';
  // qemu-user takes the request as a hint and leaves the pages to their first write.
  if (madvise(bytes + (kPages - 1) * page, page, MADV_POPULATE_WRITE) != 0 ||
      mapped() != "#....#") {
    munmap(map, kPages * page);
    GTEST_SKIP() << "this system maps no page ahead of its first write";
  }
  reg::Prefault(bytes + 100, 3 * page);  // the end in page 3
  EXPECT_EQ(mapped(), "###..#");
  EXPECT_EQ(bytes[page - 1], 'x');
  munmap(map, kPages * page);
}
#endif

// A row as plain strings would lay it out: whatever passes the capacity is dropped.
class RowModel {
 public:
  explicit RowModel(std::size_t capacity) : capacity_(capacity) {}
  void Add(std::string_view text) { text_ += text.substr(0, capacity_ - text_.size()); }
  void Spaces(std::size_t n) { Add(std::string(n, ' ')); }
  void PadTo(std::size_t width) { Spaces(width > text_.size() ? width - text_.size() : 0); }
  void Right(std::string_view text, std::size_t width) {
    Spaces(width > text.size() ? width - text.size() : 0);
    Add(text);
  }
  const std::string& text() const { return text_; }

 private:
  std::size_t capacity_;
  std::string text_;
};

// Tests random runs of every way a row grows, past its capacity too, against the model.
TEST(RowTest, ClipsAsStringsDo) {
  std::mt19937 random(5);
  for (int run = 0; run < 2000; ++run) {
    dialogue::RowRoom room;
    dialogue::Row row(room);
    RowModel model(dialogue::RowRoom::kCapacity);
    for (int step = 0; step < 12; ++step) {
      const std::size_t n = random() % 70;
      std::string text(n, '\0');
      for (char& c : text) c = static_cast<char>('A' + random() % 26);
      reg::Text<15> field;
      field.fill([&](char* dst, std::size_t capacity) -> std::optional<std::size_t> {
        const std::size_t kept = std::min(n, capacity);
        std::memcpy(dst, text.data(), kept);
        return kept;
      });
      switch (random() % 6) {
        case 0: row.Add(text), model.Add(text); break;
        case 1:
          row.Add(static_cast<char>('a' + n % 26)),
              model.Add(std::string(1, static_cast<char>('a' + n % 26)));
          break;
        case 2: row.Add(field), model.Add(field.view()); break;
        case 3: row.Spaces(n), model.Spaces(n); break;
        case 4: row.PadTo(n * 3), model.PadTo(n * 3); break;
        default: row.Right(field, n), model.Right(field.view(), n); break;
      }
      ASSERT_EQ(row.view(), model.text()) << "run " << run << " step " << step;
    }
  }
}

}  // namespace
