// The C library's write, linked into copies of the programs in place of its own: the call that
// the environment variable REG_FAIL_WRITE names, counted from the first of the process, fails with
// the error number REG_FAIL_WRITE_ERRNO gives, writing nothing; every other call is the C
// library's. So an error that no disk or pipe gives at will (ENOMEM, EINTR) can be seen.
#include <dlfcn.h>
#include <sys/types.h>  // not unistd.h, whose write names its parameters otherwise

#include <cerrno>
#include <cstddef>
#include <cstdlib>

namespace {

long calls = 0;
long fail_at = 0;  // the call to fail, from 1; 0 for none
int error = 0;

}  // namespace

extern "C" ssize_t write(int fd, const void* buf, std::size_t count) {
  using Write = ssize_t (*)(int, const void*, std::size_t);
  static const auto next = reinterpret_cast<Write>(::dlsym(RTLD_NEXT, "write"));
  if (++calls == 1) {
    if (const char* n = std::getenv("REG_FAIL_WRITE")) fail_at = std::strtol(n, nullptr, 10);
    if (const char* e = std::getenv("REG_FAIL_WRITE_ERRNO")) {
      error = static_cast<int>(std::strtol(e, nullptr, 10));
    }
  }
  if (calls == fail_at) {
    errno = error;
    return -1;
  }
  return next(fd, buf, count);
}
