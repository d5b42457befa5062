// Which of the UTF-8 codec's kernels this processor can run.
#include "console/utf8_kernel.h"

namespace console::utf8 {

#if defined(__x86_64__)
extern const Kernel kSsse3Kernel;
#endif

bool Supports(Path path) {
  switch (path) {
    case Path::kScalar: return true;
    case Path::kSsse3:
#if defined(__x86_64__)
      __builtin_cpu_init();
      // Code built for SSSE3 may use SSE3 too; SSE2 is in every x86-64.
      return __builtin_cpu_supports("sse3") && __builtin_cpu_supports("ssse3");
#else
      return false;
#endif
  }
  return false;
}

Path Fastest() {
  return Supports(Path::kSsse3) ? Path::kSsse3 : Path::kScalar;
}

const Kernel* KernelOf(Path path) {
#if defined(__x86_64__)
  if (path == Path::kSsse3) return &kSsse3Kernel;
#endif
  static_cast<void>(path);
  return nullptr;
}

}  // namespace console::utf8
