#!/usr/bin/env bash
# clang-tidy over every file a build of the tree compiles, from that build's compilation
# database: the native build configured for clang and, where MinGW-w64 is installed, the files
# of the Windows build. Fails on any finding; .clang-tidy makes every finding an error.
#
#   clang_tidy.sh SOURCE_DIR WORK_DIR CMAKE CLANG_TIDY CLANG++ CXX_FLAGS [MINGW_G++]
# The configurations are made under WORK_DIR, and kept there for the next run. The jobs are as
# many as CTest's, or the processors.
set -euo pipefail
source_dir=$1 work_dir=$2 cmake=$3 tidy=$4 clang=$5 flags=$6 mingw=${7-}
jobs=${CTEST_PARALLEL_LEVEL:-$(nproc)}

# DIR OPTIONS...: a configuration of the tree under DIR that writes its compilation database.
configure() {
  local dir=$1
  shift
  mkdir -p "$dir"
  if ! "$cmake" -S "$source_dir" -B "$dir" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DREG_LINT=OFF \
    -DCMAKE_CXX_FLAGS="$flags" "$@" >"$dir/configure.log" 2>&1; then
    cat "$dir/configure.log"
    return 1
  fi
}

# DIR: the files of the database under DIR.
files() {
  sed -n 's/^  "file": "\(.*\)",\{0,1\}$/\1/p' "$1/compile_commands.json" | sort -u
}

# DIR ARGUMENTS...: clang-tidy, with the arguments, over each file read, from the database under
# DIR.
tidy() {
  local dir=$1
  shift
  xargs -r -d '\n' -P "$jobs" -n 1 "$tidy" -p "$dir" --quiet "$@"
}

status=0
native=$work_dir/native windows=$work_dir/windows
configure "$native" -DCMAKE_CXX_COMPILER="$clang" -DREG_BENCHMARKS=ON
files "$native" | tidy "$native" || status=1
# The Windows build's own files; it shares the rest with the native build, and the code it shares
# has nothing of its own for Windows.
if [[ -n $mingw ]]; then
  configure "$windows" -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64-x86_64.cmake" \
    -DREG_BENCHMARKS=OFF
  # clang finds MinGW-w64's C headers by itself but not GCC's C++ library beside them, under a
  # version directory it does not parse (12-posix): those come from the cross compiler's list.
  include=()
  while read -r dir; do
    include+=("--extra-arg=-isystem$dir")
  done < <("$mingw" -xc++ -E -v - </dev/null 2>&1 | sed -n 's|^ \(/.*/include/c++.*\)$|\1|p')
  comm -13 <(files "$native") <(files "$windows") | tidy "$windows" "${include[@]}" || status=1
fi
exit "$status"
