# Cross-compiling for Debian's s390x (64-bit, big-endian) with Debian's cross compiler; the
# programs and the tests run under qemu-user.
set(REG_CROSS_TRIPLE s390x-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(REG_QEMU_TARGET s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
