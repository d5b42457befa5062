// Which of the UTF-8 codec's kernels this processor can run.
#include "codec/utf8_kernel.h"

namespace codec::utf8 {
namespace {

// The row of path in kPaths, or null.
const PathEntry* EntryOf(Path path) {
  for (const PathEntry& entry : kPaths) {
    if (entry.path == path) return &entry;
  }
  return nullptr;
}

}  // namespace

bool Supports(Path path) {
  const PathEntry* entry = EntryOf(path);
  return entry != nullptr && (entry->kernel == nullptr || entry->kernel->supported());
}

Path Fastest() {
  Path fastest = Path::kScalar;
  for (const PathEntry& entry : kPaths) {
    if (Supports(entry.path)) fastest = entry.path;
  }
  return fastest;
}

const char* NameOf(Path path) {
  const PathEntry* entry = EntryOf(path);
  return entry != nullptr ? entry->name : "";
}

const Kernel* KernelOf(Path path) {
  const PathEntry* entry = EntryOf(path);
  return entry != nullptr ? entry->kernel : nullptr;
}

}  // namespace codec::utf8
