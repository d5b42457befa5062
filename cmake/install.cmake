# What `cmake --install` puts in place: the programs, beside the manual pages (man/), and the
# README and the licence, from the source tree.
install(TARGETS regsplit regline RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
