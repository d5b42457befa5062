# The scripted sessions of each program (tests/transcripts/README.md), read once, here, from its
# transcript directory's cases.tsv. The tests of the binaries, in process, in the locales and under
# Wine all run the cases listed there, and a changed list configures again.

# Sets <program>_cases to the names of the program's cases, <program>_case_statuses to their
# exit statuses as NAME=STATUS, and <program>_case_table to them as the entries of a C++ array of
# testing_support::TranscriptCase.
function(reg_transcript_cases program)
  set(list_file ${PROJECT_SOURCE_DIR}/tests/transcripts/${program}/cases.tsv)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list_file})
  file(READ ${list_file} text)
  # Taken as one text: a CMake list of its lines would split a description at each ';' and run
  # every line after an unmatched '[' into one.
  set(case_line "([^\t\n]+)\t(-?[0-9]+)\t([^\n]*)\n")
  string(REGEX REPLACE "${case_line}" "" rest "${text}")
  if(NOT rest STREQUAL "")
    message(FATAL_ERROR "${list_file}: not NAME<TAB>STATUS<TAB>what it shows: ${rest}")
  endif()
  string(REGEX MATCHALL "[^\t\n]+\t-?[0-9]+\t" heads "${text}")
  list(TRANSFORM heads REPLACE "\t$" "")
  list(TRANSFORM heads REPLACE "\t" "=" OUTPUT_VARIABLE statuses)
  list(TRANSFORM heads REPLACE "\t.*" "")
  string(REGEX REPLACE "${case_line}" "    {\"\\1\", \\2, R\"case(\\3)case\"},\n" table "${text}")
  set(${program}_cases ${heads} PARENT_SCOPE)
  set(${program}_case_statuses ${statuses} PARENT_SCOPE)
  set(${program}_case_table "${table}" PARENT_SCOPE)
endfunction()
