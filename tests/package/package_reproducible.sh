#!/usr/bin/env bash
# package_reproducible.sh
# Builds the binary packages of this source twice with reprotest, each from a clean copy of its
# own, the second in another directory and varied in every way reprotest knows but the user (which
# needs sudo and a second user): time (faketime, a year or so on), locale, umask, time zone,
# environment, PATH, HOME, host and domain names, kernel version, address-space randomisation,
# number of processors and the order of directory entries (disorderfs). The .deb files must be the
# same bytes; diffoscope shows what differs where they are not.
set -euo pipefail
source=$(realpath "$(dirname "$0")/../..")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$source/tests/package/source_copy.sh" "$source" "$work/register"

# The second build's locale is reprotest's Estonian one, which collates ASCII unlike C: generated
# here, as the host may have none but C.UTF-8.
mkdir "$work/locales"
localedef -i et_EE -f UTF-8 "$work/locales/et_EE.UTF-8"
export LOCPATH=$work/locales:/usr/lib/locale

# The order of directory entries is shuffled by disorderfs, a FUSE file system.
variations=+all,-user_group
if [[ ! -c /dev/fuse ]]; then
  echo "no /dev/fuse: the order of directory entries is not varied" >&2
  variations+=,-fileordering
fi

cd "$work"
reprotest --verbosity=1 --min-cpus="${PARALLEL:-4}" --variations="$variations" \
  --store-dir="$work/artifacts" \
  --build-command="DEB_BUILD_OPTIONS='nocheck parallel=${PARALLEL:-4}' dpkg-buildpackage --no-sign --build=binary -Pnocheck" \
  register '../*.deb' -- null >"$work/reprotest.log" 2>&1 || {
  grep -v '^perl: warning\|^\t' "$work/reprotest.log" | tail -n 80 >&2
  echo "the two builds differ, or one failed" >&2
  exit 1
}
grep -E '^(INFO|WARNING):reprotest.build:' "$work/reprotest.log" | sed 's/^[A-Z]*:reprotest.build://'
(cd "$work/artifacts" && sha256sum control/*.deb experiment-1/*.deb)
