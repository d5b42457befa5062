# The analysers as tests, labelled lint: clang-format over every C++ file of the checkout, and
# clang-tidy over every file the native build compiles and the Windows build's (cmake/
# clang_tidy.sh). Each wants version 14, whose output the committed .clang-format and
# .clang-tidy are written for, and is left out with a warning where it is missing.

# Sets variable to the first of the names that is installed and of version 14, or leaves it
# false.
function(reg_find_version_14 variable)
  find_program(${variable} NAMES ${ARGN})
  if(${variable})
    execute_process(COMMAND ${${variable}} --version OUTPUT_VARIABLE version ERROR_QUIET)
    if(NOT version MATCHES "version 14\\.")
      set(${variable} ${variable}-NOTFOUND CACHE FILEPATH "" FORCE)
    endif()
  endif()
endfunction()

reg_find_version_14(CLANG_FORMAT clang-format-14 clang-format)
find_package(Git QUIET)
set(checkout FALSE)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --is-inside-work-tree
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_QUIET ERROR_QUIET
                  RESULT_VARIABLE not_checkout)
  if(NOT not_checkout)
    set(checkout TRUE)
  endif()
endif()
if(NOT CLANG_FORMAT)
  message(WARNING "clang-format 14 missing (apt-get install clang-format-14): the format check "
                  "is left out")
elseif(NOT checkout)
  message(WARNING "not a git checkout: the format check, over the files git knows, is left out")
else()
  add_test(NAME Lint.ClangFormat
           COMMAND bash -c "set -o pipefail; \"$0\" ls-files -z -- '*.cpp' '*.h' |
                            xargs -0 -r \"$1\" --dry-run --Werror" ${GIT_EXECUTABLE} ${CLANG_FORMAT}
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(Lint.ClangFormat PROPERTIES LABELS lint TIMEOUT 60)
endif()

reg_find_version_14(CLANG_TIDY clang-tidy-14 clang-tidy)
find_program(CLANG_CXX NAMES clang++-14 clang++)
find_program(MINGW_CXX x86_64-w64-mingw32-g++-posix)
if(NOT CLANG_TIDY OR NOT CLANG_CXX)
  message(WARNING "clang-tidy 14 or clang++ missing (apt-get install clang-tidy-14 clang): "
                  "clang-tidy's check is left out")
else()
  if(NOT MINGW_CXX)
    message(WARNING "MinGW-w64 missing: clang-tidy leaves the Windows code out")
    set(MINGW_CXX "")
  endif()
  # It runs as many jobs as the processors (or CTEST_PARALLEL_LEVEL), which CTest reserves for it.
  cmake_host_system_information(RESULT processors QUERY NUMBER_OF_LOGICAL_CORES)
  add_test(NAME Lint.ClangTidy
           COMMAND ${PROJECT_SOURCE_DIR}/cmake/clang_tidy.sh ${PROJECT_SOURCE_DIR}
                   ${CMAKE_CURRENT_BINARY_DIR}/lint ${CMAKE_COMMAND} "${CMAKE_GENERATOR}"
                   ${CLANG_TIDY} ${CLANG_CXX} "$CACHE{CMAKE_CXX_FLAGS}" "${MINGW_CXX}")
  set_tests_properties(Lint.ClangTidy PROPERTIES LABELS lint TIMEOUT 900
                                                 PROCESSORS ${processors})
endif()
