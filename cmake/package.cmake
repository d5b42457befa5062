# What `cmake --install` puts in place, and the Debian package CPack builds from it.
install(TARGETS regsplit regline RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_CONTACT
    "Seed cbd3d041 maintainers <maintainers@users.noreply.c-seed-cbd3d041.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "register of persons with their zodiac signs, in Russian")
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
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
