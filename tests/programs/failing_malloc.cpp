// The C library's malloc, calloc and realloc, linked into copies of the programs in place of its
// own: the call that the environment variable REG_FAIL_MALLOC names, counted from the first of the
// process, fails as when no memory is left. So a lack of memory inside the C library itself, in
// setlocale or iconv_open, can be seen; operator new fails with it, since it calls malloc. Not for
// a build under the sanitizers, whose allocator it would bypass.
//
// As the process ends it says on standard error when the call to fail never came, so that a sweep
// knows where to stop, and when setlocale lost the locale to that failure without saying so:
// glibc marks a locale file as tried before it loads it, so that a lack of memory while loading
// leaves the locale missing for the rest of the process, with errno as for one not installed.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstddef>
#include <cstdlib>
#include <string_view>

// The C library's own allocator behind its public names.
extern "C" {
// NOLINTBEGIN(bugprone-reserved-identifier): glibc's own names, which only it may define.
void* __libc_malloc(std::size_t size) noexcept;
void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
void* __libc_realloc(void* p, std::size_t size) noexcept;
// NOLINTEND(bugprone-reserved-identifier)
}

namespace {

long calls = 0;
long fail_at = 0;  // the call to fail, from 1; 0 while unknown or none
bool looked = false;
bool failed = false;
bool locale_lost = false;

// Counts a call; true for the one to fail. The variable is read once the environment is there:
// the dynamic loader allocates before it is.
bool Fails() {
  ++calls;
  if (!looked && environ != nullptr) {
    looked = true;
    if (const char* n = std::getenv("REG_FAIL_MALLOC")) fail_at = std::strtol(n, nullptr, 10);
  }
  failed = failed || calls == fail_at;
  return calls == fail_at;
}

void Say(std::string_view line) {
  [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, line.data(), line.size());
}

// Says what the sweep must know as the process ends. Needs no memory.
[[gnu::destructor]] void SayHowItWent() {
  if (looked && calls < fail_at) Say("failing_malloc: the call to fail never came\n");
  if (locale_lost) Say("failing_malloc: setlocale lost the locale without saying so\n");
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) noexcept {
  if (Fails()) {
    errno = ENOMEM;
    return nullptr;
  }
  return __libc_malloc(size);
}

void* calloc(std::size_t nmemb, std::size_t size) noexcept {
  if (Fails()) {
    errno = ENOMEM;
    return nullptr;
  }
  return __libc_calloc(nmemb, size);
}

void* realloc(void* ptr, std::size_t size) noexcept {
  if (Fails()) {
    errno = ENOMEM;
    return nullptr;
  }
  return __libc_realloc(ptr, size);
}

// The C library's setlocale, watched for a failure that the call to fail caused but errno does
// not name.
char* setlocale(int category, const char* locale) noexcept {
  using Setlocale = char* (*)(int, const char*);
  static const auto next = reinterpret_cast<Setlocale>(::dlsym(RTLD_NEXT, "setlocale"));
  const bool failed_before = failed;
  char* const name = next(category, locale);
  if (name == nullptr && failed && !failed_before && errno != ENOMEM) locale_lost = true;
  return name;
}

}  // extern "C"
