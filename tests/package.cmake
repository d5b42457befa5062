# What is shipped, checked: the hardening of the programs this build makes, and the Debian package
# built from this source for the build's architecture (label package).

# The protections the build gives every program (cmake/hardening.cmake), read back from them.
if(REG_HARDENING AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  set(programs $<TARGET_FILE:regsplit> $<TARGET_FILE:regline>)
  if(WIN32)
    add_test(NAME Hardening.ProgramsAreHardened
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/hardening_check.sh pe ${CMAKE_OBJDUMP} ${programs})
  else()
    set(probe "")
    if(REG_FORTIFIED)
      add_executable(fortify_probe fortify_probe.cpp)
      set(probe --fortify-probe $<TARGET_FILE:fortify_probe>)
    endif()
    add_test(NAME Hardening.ProgramsAreHardened
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/hardening_check.sh elf ${CMAKE_READELF} ${probe}
                     ${programs})
  endif()
  set_tests_properties(Hardening.ProgramsAreHardened PROPERTIES TIMEOUT 60)
endif()

# The manual pages name the version of debian/changelog, which the build and the package take.
add_test(NAME Version.ManualPagesNameTheChangelogs
         COMMAND sh -c "for page; do grep -q \"^\\.TH .* \\\"register $0\\\" \" \"$page\" || \
                        { echo \"$page does not name register $0\"; exit 1; }; done"
                 ${PROJECT_VERSION} ${PROJECT_SOURCE_DIR}/man/regsplit.1
                 ${PROJECT_SOURCE_DIR}/man/regline.1 ${PROJECT_SOURCE_DIR}/man/ru/regsplit.1
                 ${PROJECT_SOURCE_DIR}/man/ru/regline.1)
set_tests_properties(Version.ManualPagesNameTheChangelogs PROPERTIES TIMEOUT 10)

# The package: dpkg-buildpackage from a clean copy of the source, lintian on the source and binary
# packages, the programs as installed, and (on the host's own architecture) two builds of the
# same bytes. Not in the package's own build, nor in a sanitizer build, which is no build to ship.
# The package is built with Debian's g++ whatever this build's compiler: checked from the g++
# builds alone.
option(REG_PACKAGE_CHECKS "Build and check the Debian package of this source (label package)" ON)
if(NOT REG_PACKAGE_CHECKS OR REG_SANITIZER_FLAGS OR WIN32 OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  return()
endif()
find_program(DPKG_BUILDPACKAGE dpkg-buildpackage)
find_program(DPKG_ARCHITECTURE dpkg-architecture)
find_program(DH dh)
find_program(LINTIAN lintian)
find_program(REPROTEST reprotest)
if(NOT DPKG_BUILDPACKAGE OR NOT DPKG_ARCHITECTURE OR NOT DH OR NOT LINTIAN)
  message(WARNING "dpkg-dev, debhelper or lintian missing: the package checks are left out")
  return()
endif()
if(REG_TARGET_LIBRARIES STREQUAL "NOTFOUND")
  message(WARNING "the packages libc6 and libstdc++6 of the target's architecture missing: "
                  "the package checks are left out")
  return()
endif()
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine OUTPUT_VARIABLE target_triple
                OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${DPKG_ARCHITECTURE} -t ${target_triple} -qDEB_HOST_ARCH
                OUTPUT_VARIABLE architecture OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)

# Each builds with four jobs.
set(environment PARALLEL=4)
if(REG_TARGET_LIBRARIES STREQUAL "unpacked")
  list(APPEND environment REG_TARGET_PACKAGES=${REG_TARGET_PACKAGES})
endif()
add_test(NAME Package.BuildsCleanAndRuns
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/package_check.sh ${architecture}
                 ${CMAKE_CROSSCOMPILING_EMULATOR})
set_tests_properties(Package.BuildsCleanAndRuns PROPERTIES
                     LABELS package TIMEOUT 600 PROCESSORS 4 ENVIRONMENT "${environment}")
if(NOT CMAKE_CROSSCOMPILING)
  if(REPROTEST)
    add_test(NAME Package.ReproducibleToTheByte
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/package_reproducible.sh)
    set_tests_properties(Package.ReproducibleToTheByte PROPERTIES
                         LABELS package TIMEOUT 600 PROCESSORS 4 ENVIRONMENT "${environment}"
                         SKIP_RETURN_CODE 77)
  else()
    message(WARNING "reprotest missing: the reproducibility of the package is left out")
  endif()
endif()
