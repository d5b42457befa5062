# The hardening of every build: the flags the OpenSSF compiler options hardening guide gives for
# GCC and Clang, each one taken only where this compiler and linker accept it. They go before the
# flags of the cache and the environment (CXXFLAGS, LDFLAGS; dpkg-buildflags' in a package build),
# so that a flag given there wins over the one here.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)

option(REG_HARDENING "Build with the compiler's and linker's hardening flags" ON)
if(NOT REG_HARDENING OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  return()
endif()

set(compile_flags "")
set(link_flags "")
# A flag the compiler ignores with a warning (clang does so for another target's) is not taken.
set(CMAKE_REQUIRED_FLAGS -Werror)
macro(take_compile_flag flag)
  string(MAKE_C_IDENTIFIER "REG_CXX_FLAG${flag}" accepted)
  check_cxx_compiler_flag("${flag}" ${accepted})
  if(${accepted})
    list(APPEND compile_flags "${flag}")
  endif()
endmacro()
macro(take_link_flag flag)
  string(MAKE_C_IDENTIFIER "REG_LINK_FLAG${flag}" accepted)
  check_linker_flag(CXX "${flag}" ${accepted})
  if(${accepted})
    list(APPEND link_flags "${flag}")
  endif()
endmacro()

# The C++ library's checks of indices and preconditions, cheap enough for a release build.
list(APPEND compile_flags -D_GLIBCXX_ASSERTIONS)
take_compile_flag(-fstack-protector-strong)
if(WIN32)
  # The PE image relocatable, at any address of the 64-bit space, with data not executable. The
  # stack protector comes from the static libssp, as the -static link takes no DLL.
  take_link_flag(LINKER:--dynamicbase)
  take_link_flag(LINKER:--nxcompat)
  take_link_flag(LINKER:--high-entropy-va)
else()
  take_compile_flag(-fstack-clash-protection)
  # Control-flow protection where the target has it: CET on x86, BTI and PAC on arm64.
  take_compile_flag(-fcf-protection=full)
  take_compile_flag(-mbranch-protection=standard)
  take_compile_flag(-fPIE)
  take_link_flag(-pie)
  take_link_flag(LINKER:-z,relro)
  take_link_flag(LINKER:-z,now)
  take_link_flag(LINKER:-z,noexecstack)

  # _FORTIFY_SOURCE needs the optimiser, and the sanitizers check the same calls themselves (and
  # AddressSanitizer misses the accesses of the checked copies); a level given in the flags
  # stands, as dpkg-buildflags gives one.
  set(optimised FALSE)
  if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$"
     OR CMAKE_CXX_FLAGS MATCHES "(^| )-O([1-9gsz]|fast)?( |$)")
    set(optimised TRUE)
  endif()
  # REG_FORTIFIED says whether the checked calls are in, for the hardening check.
  set(REG_FORTIFIED FALSE)
  if(optimised AND NOT REG_SANITIZER_FLAGS)
    if(CMAKE_CXX_FLAGS MATCHES "-D_FORTIFY_SOURCE=[1-9]")
      set(REG_FORTIFIED TRUE)
    elseif(NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
      # A compiler that defines it itself (Ubuntu's) would warn of the redefinition.
      list(APPEND compile_flags -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=3)
      set(REG_FORTIFIED TRUE)
    endif()
  endif()
endif()

unset(CMAKE_REQUIRED_FLAGS)

# LINKER: is the notation of target options; the variables take the compiler driver's.
list(TRANSFORM link_flags REPLACE "^LINKER:" "-Wl,")
list(JOIN compile_flags " " compile_flags)
list(JOIN link_flags " " link_flags)
set(CMAKE_CXX_FLAGS "${compile_flags} ${CMAKE_CXX_FLAGS}")
set(CMAKE_EXE_LINKER_FLAGS "${link_flags} ${CMAKE_EXE_LINKER_FLAGS}")
message(STATUS "Hardening: ${compile_flags}; linking ${link_flags}")
