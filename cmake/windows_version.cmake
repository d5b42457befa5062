# The version resource of each Windows program (product name, version, licence), made by windres
# from the project's version: what the file's properties in Explorer show.
enable_language(RC)
set(regsplit_description "Register of persons, the birth date asked as day, month and year")
set(regline_description "Register of persons, the birth date asked as one line")
foreach(program regsplit regline)
  set(description ${${program}_description})
  set(resource ${PROJECT_BINARY_DIR}/${program}_version.rc)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/version.rc.in ${resource} @ONLY)
  target_sources(${program} PRIVATE ${resource})
endforeach()
