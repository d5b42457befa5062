# What `cmake --install` puts in place, and the Debian package CPack builds from it.
install(TARGETS regsplit regline RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The copyright file in Debian's machine-readable format, its licence text taken from LICENSE:
# every line indented by one space, an empty line written as " .".
set(licence_file ${PROJECT_SOURCE_DIR}/LICENSE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${licence_file})
file(READ ${licence_file} licence)
string(REGEX REPLACE "^.*Copyright \\(c\\) [^\n]*\n\n" "" licence "${licence}")
string(REGEX REPLACE "\n+$" "" licence "${licence}")
string(REGEX REPLACE "\n" "\n " licence " ${licence}")
string(REGEX REPLACE "\n \n" "\n .\n" licence "${licence}")
set(copyright ${PROJECT_BINARY_DIR}/copyright)
file(CONFIGURE OUTPUT ${copyright} @ONLY CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: @PROJECT_NAME@

Files: *
Copyright: 2026 The regsplit and regline authors
License: Expat
@licence@
")

# The changelog, compressed as Debian installs it.
find_program(GZIP gzip REQUIRED)
set(changelog ${PROJECT_BINARY_DIR}/changelog)
add_custom_command(OUTPUT ${changelog}.gz
                   COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/cmake/changelog ${changelog}
                   COMMAND ${GZIP} -9nf ${changelog}
                   DEPENDS ${PROJECT_SOURCE_DIR}/cmake/changelog)
add_custom_target(changelog ALL DEPENDS ${changelog}.gz)

install(FILES README.md ${copyright} ${changelog}.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_CONTACT
    "Seed cbd3d041 maintainers <maintainers@users.noreply.c-seed-cbd3d041.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Russian console register of persons and their zodiac signs")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Two interactive console programs keep a register of persons (surname,
first name, patronymic and birth date) in memory for one run, give each
person's zodiac sign, list the register as an 80-column table and sort it
by full name. They talk Russian, on a terminal of whatever encoding the
locale names.
.
regsplit asks for the day, the month and the year of birth as three
answers; regline takes the birth date as one free line.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The package is for the architecture the compiler builds for, whichever machine builds it. The
# same name reaches dpkg-shlibdeps, which then reads the programs with that architecture's
# binutils and finds its libraries where Debian's multiarch packages put them (libc6:arm64 and
# libstdc++6:arm64, say, for arm64).
find_program(DPKG_ARCHITECTURE dpkg-architecture)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine OUTPUT_VARIABLE target_triple
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(DPKG_ARCHITECTURE AND target_triple)
  execute_process(COMMAND ${DPKG_ARCHITECTURE} -t ${target_triple} -qDEB_HOST_ARCH
                  OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/package_architecture.cmake)
  file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} @ONLY CONTENT
       "set(ENV{DEB_HOST_ARCH} @CPACK_DEBIAN_PACKAGE_ARCHITECTURE@)\n")
endif()
# The target's libraries unpacked beside the build, where their packages cannot be installed:
# each package's symbols file, beside the library, gives the same dependencies.
if(REG_TARGET_LIBRARIES)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${REG_TARGET_LIBRARIES})
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
