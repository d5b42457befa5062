// The vector kernels of the UTF-8 codec, one per instruction set, behind one interface: each
// takes the runs of ASCII and Cyrillic letters that names and dates are made of, a block at a
// time, and leaves everything else to the codec's plain reference code. Internal to the codec,
// its tests, its fuzzer and its benchmark.
#pragma once

#include <cstddef>

#include "codec/codec.h"

namespace codec::utf8 {

// The ways through the codec, which give the same bytes: plain C++ everywhere, or a vector kernel
// of utf8_kernels.def on the processors that have its instruction set.
enum class Path {
  kScalar,
#define UTF8_KERNEL(name) k##name,
#include "codec/utf8_kernels.def"
#undef UTF8_KERNEL
};

// A kernel's two directions. Each starts at a character boundary, stops at the first block it
// does not take or that does not fit in room, and never writes past room. Cannot fail.
// A direction's block is the bytes a block takes: the reference takes as many after a block the
// kernel refused, and the rest of a character they cut.
struct Kernel {
  // Decodes UTF-8 while the next block, and the continuation of a lead last in it, are ASCII and
  // the two-byte forms of А-я, Ё and ё. Leaves the last block of the text to the reference. Writes
  // no more bytes than it reads, each character it takes being one CP866 byte.
  Progress (*decode)(const unsigned char* in, std::size_t n, char* out, std::size_t room);
  std::size_t decode_block;
  // Encodes CP866 while the next block, or the last of a longer text, are printable ASCII, line
  // feeds and the letters А-я, Ё and ё, the characters the screen shows as themselves.
  Progress (*encode)(const char* in, std::size_t n, char* out, std::size_t room);
  std::size_t encode_block;
  // Whether this processor has every extension the kernel's code may use. Cannot fail.
  bool (*supported)();
};

#define UTF8_KERNEL(name) extern const Kernel k##name##Kernel;
#include "codec/utf8_kernels.def"
#undef UTF8_KERNEL

// A path with the name that tests, benchmarks and the processor probe know it by, and its kernel
// (none for the scalar path).
struct PathEntry {
  Path path;
  const char* name;
  const Kernel* kernel;
};

// Every path this build has, the plain one first and the fastest last. A new kernel is its file
// and its row in utf8_kernels.def.
inline constexpr PathEntry kPaths[] = {
    {Path::kScalar, "Scalar", nullptr},
#define UTF8_KERNEL(name) {Path::k##name, #name, &k##name##Kernel},
#include "codec/utf8_kernels.def"
#undef UTF8_KERNEL
};

// Whether this build has path and this processor every extension its code may use. The one place
// that decides which kernels run. Cannot fail.
bool Supports(Path path);

// The fastest path this processor has. Cannot fail.
Path Fastest();

// The name of path in kPaths, or "" for a path this build lacks. Cannot fail.
const char* NameOf(Path path);

// The kernel of path, or null for the scalar path; path is one this processor Supports.
const Kernel* KernelOf(Path path);

}  // namespace codec::utf8
