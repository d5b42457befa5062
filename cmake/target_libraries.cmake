# A cross build for Linux takes the target's C and C++ run-time libraries, for the iconv modules
# of the codesets other than UTF-8 and for the package's dependencies, from Debian's multiarch
# packages of them. Where those cannot be installed beside the host's (their version lags the
# host's), REG_TARGET_PACKAGES holds the packages unpacked instead; without either, the tests of
# other codesets skip, and the package check is left out.
set(REG_TARGET_PACKAGES "" CACHE PATH
    "For a cross build: the target's libc6, libgcc-s1 and libstdc++6, each unpacked there by dpkg-deb -R under its package's name")
set(REG_OTHER_CODESETS ON)
set(REG_ICONV_MODULES_UNPACKED OFF)
# Where the package build finds the target's libraries for dpkg-shlibdeps: "unpacked" under
# REG_TARGET_PACKAGES, or NOTFOUND; empty where they are installed, or the build is native.
set(REG_TARGET_LIBRARIES "")
if(CMAKE_CROSSCOMPILING AND NOT WIN32)
  set(multiarch lib/${CMAKE_CXX_LIBRARY_ARCHITECTURE})
  set(unpacked ${REG_TARGET_PACKAGES})
  set(iconv_modules usr/${multiarch}/gconv)
  if(EXISTS /${iconv_modules}/gconv-modules)
  elseif(unpacked AND EXISTS ${unpacked}/libc6/${iconv_modules}/gconv-modules)
    # Before any target is made: each takes the emulator as it stands then.
    list(APPEND CMAKE_CROSSCOMPILING_EMULATOR -E GCONV_PATH=${unpacked}/libc6/${iconv_modules})
    # The modules are then of another build of the C library than the one that loads them.
    set(REG_ICONV_MODULES_UNPACKED ON)
  else()
    message(WARNING "/${iconv_modules} missing (the package libc6 of the target's architecture): "
                    "the tests of codesets other than UTF-8 skip, the iconv codec's fuzz seeds "
                    "are left out")
    set(REG_OTHER_CODESETS OFF)
  endif()
  if(EXISTS /usr/${multiarch}/libstdc++.so.6)
  elseif(unpacked AND EXISTS ${unpacked}/libstdc++6/usr/${multiarch}/libstdc++.so.6)
    set(REG_TARGET_LIBRARIES unpacked)
  else()
    set(REG_TARGET_LIBRARIES NOTFOUND)
  endif()
endif()
