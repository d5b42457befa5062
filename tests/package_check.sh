#!/usr/bin/env bash
# package_check.sh BUILD_DIR [EMULATOR...]
# Builds the Debian package from a build directory once built, checks that it holds exactly the
# two programs, their manual pages, the README, the copyright file and the changelog, that it
# depends on the C and C++ run-time libraries, that lintian finds neither an error nor a warning in
# it, and runs a scripted session of each installed program from the unpacked package: through the
# EMULATOR command when the package is for another architecture.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "$1")
shift
emulator=("$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$work" >/dev/null
deb=$(echo "$work"/register_*.deb)

expected='./usr/bin/regline
./usr/bin/regsplit
./usr/share/doc/register/README.md
./usr/share/doc/register/changelog.gz
./usr/share/doc/register/copyright
./usr/share/man/man1/regline.1.gz
./usr/share/man/man1/regsplit.1.gz
./usr/share/man/ru/man1/regline.1.gz
./usr/share/man/ru/man1/regsplit.1.gz'
files=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
if [[ "$files" != "$expected" ]]; then
  echo "package contents differ from the expected ones:" >&2
  diff <(echo "$expected") <(echo "$files") >&2 || true
  exit 1
fi
depends=$(dpkg-deb --field "$deb" Depends)
for library in libc6 libstdc++6; do
  [[ "$depends" == *"$library "* ]] || { echo "Depends lacks $library: $depends" >&2; exit 1; }
done

# lintian's informational tags pass; any error or warning fails the check.
report=$(lintian --info "$deb" 2>&1 | grep -v '^running with root privileges' || true)
[[ -z $report ]] || echo "$report"
if grep -q '^[EW]: ' <<<"$report"; then
  echo "lintian reports errors or warnings" >&2
  exit 1
fi

root="$work/root"
dpkg-deb --extract "$deb" "$root"
for session in regsplit/list-02-ivanov-example regline/list-03-row-of-83-chars; do
  program=${session%%/*}
  "${emulator[@]}" "$root/usr/bin/$program" <"tests/dialogue/$session.in" >"$work/out"
  cmp "$work/out" "tests/dialogue/$session.out"
done
echo "package $(basename "$deb"): contents, dependencies, lintian and installed sessions checked"
