# What `cmake --install` puts in place: the programs, and beside the manual pages (man/) the
# documents the Debian package holds, from the same files.
install(TARGETS regsplit regline RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The changelog, compressed as Debian installs it.
find_program(GZIP gzip REQUIRED)
set(changelog ${PROJECT_BINARY_DIR}/changelog)
add_custom_command(OUTPUT ${changelog}.gz
                   COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/debian/changelog ${changelog}
                   COMMAND ${GZIP} -9nf ${changelog}
                   DEPENDS ${PROJECT_SOURCE_DIR}/debian/changelog)
add_custom_target(changelog ALL DEPENDS ${changelog}.gz)

install(FILES README.md debian/copyright ${changelog}.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
