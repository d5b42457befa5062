#!/usr/bin/env bash
# package_check.sh ARCHITECTURE [EMULATOR...]
# Builds the Debian package for ARCHITECTURE with dpkg-buildpackage from a clean copy of this
# source (the source package too, on the host's own architecture; a cross build with the profiles
# cross and nocheck on any other), and checks it: exactly the two programs, their manual pages,
# the README, the copyright file and the changelog; the dependencies on the C and C++ run-time
# libraries; the licence of the copyright file the one of LICENSE; no tag from lintian at
# --pedantic, info tags included, on the source package or the binary ones; the programs hardened;
# and a session of each installed program from the unpacked package: the autopkgtest's on the
# host's architecture, through the EMULATOR command on another. REG_TARGET_PACKAGES, when set,
# reaches debian/rules.
set -euo pipefail
# The checks read the tools' own words: in a locale every machine has, whatever the caller's
# (perl's warnings of a locale not installed would pass for lintian's tags).
export LC_ALL=C.UTF-8
unset LANGUAGE
source=$(realpath "$(dirname "$0")/../..")
architecture=$1
shift
emulator=("$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$source/tests/package/source_copy.sh" "$source" "$work/register"
version=$(dpkg-parsechangelog -l "$work/register/debian/changelog" -S Version)

# The source package is of the format 3.0 (quilt): the upstream tarball is the tree without debian/.
options=(--no-sign -Pnocheck)
upstream=${version#*:}
upstream=${upstream%-*}
tar --create --gzip --file="$work/register_$upstream.orig.tar.gz" --directory="$work" \
  --exclude=register/debian --sort=name --owner=0 --group=0 --numeric-owner --mtime=@0 register
if [[ $architecture != "$(dpkg --print-architecture)" ]]; then
  options=(--no-sign --build=binary --host-arch="$architecture" -Pcross,nocheck)
fi
(cd "$work/register" && DEB_BUILD_OPTIONS="nocheck parallel=${PARALLEL:-4}" \
   dpkg-buildpackage "${options[@]}" >"$work/build.log" 2>&1) || {
  tail -n 60 "$work/build.log" >&2
  echo "dpkg-buildpackage ${options[*]} failed" >&2
  exit 1
}
deb=$work/register_${version}_$architecture.deb

expected='./usr/bin/regline
./usr/bin/regsplit
./usr/share/doc/register/README.md.gz
./usr/share/doc/register/changelog.Debian.gz
./usr/share/doc/register/copyright
./usr/share/lintian/overrides/register
./usr/share/man/man1/regline.1.gz
./usr/share/man/man1/regsplit.1.gz
./usr/share/man/ru/man1/regline.1.gz
./usr/share/man/ru/man1/regsplit.1.gz'
# In the C locale's byte order, as expected is written, whatever the locale's collation.
files=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $6}' | LC_ALL=C sort)
if [[ "$files" != "$expected" ]]; then
  echo "package contents differ from the expected ones:" >&2
  diff <(echo "$expected") <(echo "$files") >&2 || true
  exit 1
fi
depends=$(dpkg-deb --field "$deb" Depends)
for library in libc6 libstdc++6; do
  [[ "$depends" == *"$library "* ]] || { echo "Depends lacks $library: $depends" >&2; exit 1; }
done

root=$work/root
dpkg-deb --extract "$deb" "$root"
# The licence text in Debian's copyright format: each line indented, an empty one written " .".
licence=$(sed '1,/^License: Expat$/d; s/^ \.$//; s/^ //' "$root/usr/share/doc/register/copyright")
cmp <(echo "$licence") <(sed '1,/^Copyright/d' "$source/LICENSE" | sed '1{/^$/d}') >/dev/null || {
  echo "the licence in debian/copyright is not the one in LICENSE" >&2
  exit 1
}

# Every tag lintian shows fails: the ones that must stay are overridden, each with its reason. A
# lintian older than the Standards-Version (Debian 12's knows 4.6.2) cannot check against it.
report=$(lintian --pedantic --display-info --suppress-tags newer-standards-version \
           "$work"/register_"${version}"_"$architecture".changes 2>&1 |
           grep -v '^running with root privileges' || true)
if [[ -n $report ]]; then
  echo "$report" >&2
  echo "lintian shows tags" >&2
  exit 1
fi

"$source/tests/package/hardening_check.sh" elf readelf "$root/usr/bin/regsplit" "$root/usr/bin/regline"

if ((${#emulator[@]} == 0)); then
  (cd "$work/register" && PATH=$root/usr/bin:$PATH AUTOPKGTEST_TMP=$work debian/tests/sessions)
else
  for program in regsplit regline; do
    session=$source/tests/transcripts/$program/tour-01-every-screen-and-read
    "${emulator[@]}" "$root/usr/bin/$program" <"$session.in" >"$work/out"
    cmp "$work/out" "$session.out"
  done
fi
echo "package $(basename "$deb"): contents, dependencies, lintian, hardening and sessions checked"
