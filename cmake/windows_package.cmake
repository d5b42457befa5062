# The ZIP of the Windows build: the two programs beside README.md and LICENSE, nothing else.
install(TARGETS regsplit regline RUNTIME DESTINATION .)
install(FILES README.md LICENSE DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_SYSTEM_NAME windows-x86_64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)

# Two packings of one commit give the same bytes: every date in the ZIP, and the time stamp strip
# writes in each program's header, is the time of the last commit (both honour SOURCE_DATE_EPOCH),
# unless the environment gives its own. Read when packing, so that a later commit counts. The
# ZIP's dates are local times: they are written in UTC, whatever the packer's time zone.
find_package(Git QUIET)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/package_time.cmake)
file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} @ONLY CONTENT [[
set(ENV{TZ} UTC0)
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} AND EXISTS "@GIT_EXECUTABLE@")
  execute_process(COMMAND "@GIT_EXECUTABLE@" log -1 --format=%ct
                  WORKING_DIRECTORY "@PROJECT_SOURCE_DIR@" RESULT_VARIABLE failed
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT failed)
    set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
  endif()
endif()
]])
include(CPack)
