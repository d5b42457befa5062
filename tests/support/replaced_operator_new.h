// Every form of the global operator new and delete replaced by a test's own allocator. The one
// file of a program that includes this defines testing_support::Allocate, the throwing form; the
// nothrow forms give null for what it throws, and delete hands the storage back to free.
#pragma once

#include <cstdlib>
#include <new>

namespace testing_support {

// Storage of size bytes from std::malloc, or std::bad_alloc as operator new fails.
void* Allocate(std::size_t size);

inline void* AllocateOrNull(std::size_t size) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace testing_support

// NOLINTBEGIN(misc-definitions-in-headers): one file of each program includes them, as it must.
void* operator new(std::size_t size) {
  return testing_support::Allocate(size);
}
void* operator new[](std::size_t size) {
  return testing_support::Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return testing_support::AllocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return testing_support::AllocateOrNull(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
// NOLINTEND(misc-definitions-in-headers)
