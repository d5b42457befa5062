#!/usr/bin/env bash
# hardening_check.sh elf READELF [--fortify-probe PROBE] PROGRAM...
# hardening_check.sh pe OBJDUMP PROGRAM...
# Reads built programs and fails, naming the program and the protection, where one is missing.
# ELF: a position-independent executable, relocations read-only after start (RELRO) and bound at
# start (BIND_NOW), a stack that is not executable, the stack protector's failure call, and the C++
# library's assertions. PROBE, a program built with the same flags around one copy of a size the
# compiler knows, must call the fortified copy: the programs' own copies are of sizes known only at
# run time, which _FORTIFY_SOURCE leaves as they are. PE: relocatable at any address of the 64-bit
# space (dynamic base, high-entropy VA), data not executable (NX), the stack protector and the
# C++ library's assertions linked in, and no DLL of the compiler's run time beside the system's.
set -euo pipefail
format=$1 tool=$2
shift 2
probe=
if [[ ${1-} == --fortify-probe ]]; then
  probe=$2
  shift 2
fi

failures=0
fail() {
  echo "$1: $2" >&2
  failures=$((failures + 1))
}

check_elf() {
  local program=$1 dynamic segments symbols
  dynamic=$("$tool" --dynamic --wide "$program")
  segments=$("$tool" --program-headers --wide "$program")
  symbols=$("$tool" --dyn-syms --wide "$program")
  grep -q '(FLAGS_1).*\bPIE\b' <<<"$dynamic" || fail "$program" "not a position-independent executable"
  grep -q '^ *GNU_RELRO ' <<<"$segments" || fail "$program" "no RELRO segment"
  grep -q '(FLAGS).*\bBIND_NOW\b' <<<"$dynamic" || fail "$program" "not bound at start (BIND_NOW)"
  local stack
  stack=$(awk '$1 == "GNU_STACK" {print $(NF - 1)}' <<<"$segments")
  [[ -n $stack && $stack != *E* ]] || fail "$program" "executable stack (GNU_STACK '${stack:-missing}')"
  grep -q ' __stack_chk_fail\b' <<<"$symbols" || fail "$program" "no stack protector (__stack_chk_fail)"
  grep -q ' _ZSt21__glibcxx_assert_fail' <<<"$symbols" ||
    fail "$program" "no assertion of the C++ library (std::__glibcxx_assert_fail)"
}

check_pe() {
  local program=$1 headers symbols
  headers=$("$tool" -p "$program")
  symbols=$("$tool" -t "$program")
  for characteristic in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
    grep -qw "$characteristic" <<<"$headers" || fail "$program" "DllCharacteristics lack $characteristic"
  done
  grep -q 'relocations stripped' <<<"$headers" && fail "$program" "no relocations for the dynamic base"
  grep -q '__stack_chk_fail$' <<<"$symbols" || fail "$program" "no stack protector (__stack_chk_fail)"
  grep -q ' _ZSt21__glibcxx_assert_fail' <<<"$symbols" ||
    fail "$program" "no assertion of the C++ library (std::__glibcxx_assert_fail)"
  local dlls
  dlls=$(awk '/DLL Name:/ {print $3}' <<<"$headers" | grep -i '^lib' || true)
  [[ -z $dlls ]] || fail "$program" "imports DLLs that do not come with Windows: $dlls"
}

for program in "$@"; do
  "check_$format" "$program"
done
if [[ -n $probe ]]; then
  "$tool" --dyn-syms --wide "$probe" | grep -q ' __memcpy_chk\b' ||
    fail "$probe" "no fortified call (__memcpy_chk): _FORTIFY_SOURCE is not in the build's flags"
fi
((failures == 0)) || exit 1
echo "hardened: $*"
