# Cross-compiling for Debian's i386 (32-bit, little-endian, no SSE2 in its baseline) with Debian's
# cross compiler; the programs and the tests run under qemu-user.
set(REG_CROSS_TRIPLE i686-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(REG_QEMU_TARGET i386)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
