#!/usr/bin/env bash
# clang-tidy over every file a build of the tree compiles, from that build's compilation
# database: the native build configured for clang and, where MinGW-w64 is installed, the files
# of the Windows build. Fails on any finding; .clang-tidy makes every finding an error.
#
#   clang_tidy.sh SOURCE_DIR WORK_DIR CMAKE GENERATOR CLANG_TIDY CLANG++ CXX_FLAGS [MINGW_G++]
# The configurations are made under WORK_DIR, and kept there for the next run. The jobs are as
# many as CTEST_PARALLEL_LEVEL says, or the processors.
set -euo pipefail
source_dir=$1 work_dir=$2 cmake=$3 generator=$4 tidy=$5 clang=$6 flags=$7 mingw=${8-}
jobs=${CTEST_PARALLEL_LEVEL:-$(nproc)}

# DIR OPTIONS...: a configuration of the tree under DIR that writes its compilation database.
configure() {
  local dir=$1
  shift
  mkdir -p "$dir"
  if ! "$cmake" -S "$source_dir" -B "$dir" -G "$generator" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
    -DREG_LINT=OFF "$@" >"$dir/configure.log" 2>&1; then
    cat "$dir/configure.log"
    return 1
  fi
}

# DIR: the C++ files of the database under DIR (a Windows build's holds its resource scripts too).
files() {
  sed -n 's/^  "file": "\(.*\.cpp\)",\{0,1\}$/\1/p' "$1/compile_commands.json" | sort -u
}

# DIR: a line with DIR before each file read.
with_database() {
  while read -r file; do printf '%s\n%s\n' "$1" "$file"; done
}

native=$work_dir/native windows=$work_dir/windows
configure "$native" -DCMAKE_CXX_COMPILER="$clang" -DCMAKE_CXX_FLAGS="$flags" -DREG_BENCHMARKS=ON
# Of the Windows build, only its own files: the code it shares with the native build has nothing
# of its own for Windows.
if [[ -n $mingw ]]; then
  # clang finds MinGW-w64's C headers by itself but not GCC's C++ library beside them, under a
  # version directory it does not parse (12-posix): the database names them, as the cross
  # compiler lists them.
  include=$("$mingw" -xc++ -E -v - </dev/null 2>&1 |
    sed -n 's|^ \(/.*/include/c++.*\)$|-isystem \1|p' | tr '\n' ' ')
  configure "$windows" -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_CXX_FLAGS="$include$flags" -DREG_BENCHMARKS=OFF
fi
{
  if [[ -n $mingw ]]; then
    comm -13 <(files "$native") <(files "$windows") | with_database "$windows"
  fi
  files "$native" | with_database "$native"
} | xargs -r -d '\n' -n 2 -P "$jobs" sh -c 'exec "$0" -p "$1" --quiet "$2"' "$tidy"
