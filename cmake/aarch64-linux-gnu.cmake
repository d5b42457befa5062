# Cross-compiling for Debian's arm64 (64-bit, little-endian) with Debian's cross compiler; the
# programs and the tests run under qemu-user.
set(REG_CROSS_TRIPLE aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(REG_QEMU_TARGET aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
