# What the toolchain files of Debian's cross compilers share. The including file names the target
# by REG_CROSS_TRIPLE (the compiler's prefix), CMAKE_SYSTEM_PROCESSOR and REG_QEMU_TARGET (the
# qemu-user program's suffix): the compiler is Debian's g++ for that triple, the target's headers
# and libraries are under /usr/<triple>, and what is built runs under qemu-user with them.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${REG_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${REG_CROSS_TRIPLE}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${REG_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The target's dynamic loader is the one under /usr/<triple>, and so must be its C library: where
# the target's multiarch packages are installed too, their libraries, of another version, come
# first in the loader's default paths, and a program with the two parts of different versions
# hangs after fork.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${REG_QEMU_TARGET} -L /usr/${REG_CROSS_TRIPLE}
                                  -E LD_LIBRARY_PATH=/usr/${REG_CROSS_TRIPLE}/lib)
