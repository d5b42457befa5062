// The vector kernels of the UTF-8 codec, one per instruction set, behind one interface: each
// takes the runs of ASCII and Cyrillic letters that names and dates are made of, a block at a
// time, and leaves everything else to the codec's plain reference code. Internal to the codec,
// its tests and its fuzzer.
#pragma once

#include <cstddef>

#include "console/codec.h"

namespace console::utf8 {

// The ways through the codec, which give the same bytes: plain C++ everywhere, or the SSSE3
// kernel on the x86-64 processors that have it.
enum class Path { kScalar, kSsse3 };

// Whether this processor has every extension the code of path may use. The one place that
// decides which kernels run. Cannot fail.
bool Supports(Path path);

// The fastest path this processor has. Cannot fail.
Path Fastest();

// A kernel's two directions. Each starts at a character boundary, stops at the first block it
// does not take or that does not fit in room, and never writes past room. Cannot fail.
struct Kernel {
  // Decodes UTF-8 while the next block, and the continuation of a lead last in it, are ASCII and
  // the two-byte forms of А-я, Ё and ё. Leaves the last block of the text to the reference.
  Progress (*decode)(const unsigned char* in, std::size_t n, char* out, std::size_t room);
  // Encodes CP866 while the next block, or the last of a longer text, are printable ASCII, line
  // feeds and the letters А-я, Ё and ё, the characters the screen shows as themselves.
  Progress (*encode)(const char* in, std::size_t n, char* out, std::size_t room);
  // Bytes a block takes: the reference takes as many after a block the kernel refused.
  std::size_t block;
};

// The kernel of path, or null for the scalar path; path is one this processor Supports.
const Kernel* KernelOf(Path path);

}  // namespace console::utf8
