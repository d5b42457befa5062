#!/usr/bin/env bash
# package_reproducible.sh
# Builds the binary packages of this source twice with reprotest, each from a clean copy of its
# own, the second in another directory and varied in every way reprotest knows but the user (which
# needs sudo and a second user): time (faketime, a year or so on), locale, umask, time zone,
# environment, PATH, HOME, host and domain names, kernel version, address-space randomisation,
# number of processors and the order of directory entries (disorderfs). The .deb files must be the
# same bytes; diffoscope shows what differs where they are not, and a failed build its log.
set -euo pipefail

# Status 77, a skip, where the machine refuses user namespaces: reprotest varies the host
# and domain names in one of its own.
if ! refusal=$(unshare -r --uts true 2>&1); then
  echo "skipped: user namespaces are refused here ($refusal), and reprotest needs one" >&2
  exit 77
fi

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
status=0
reprotest --verbosity=1 --min-cpus="${PARALLEL:-4}" --variations="$variations" \
  --store-dir="$work/artifacts" \
  --build-command="DEB_BUILD_OPTIONS='nocheck parallel=${PARALLEL:-4}' dpkg-buildpackage --no-sign --build=binary -Pnocheck" \
  register '../*.deb' -- null >"$work/reprotest.log" 2>&1 || status=$?
if ((status != 0)); then
  grep -v '^perl: warning\|^\t' "$work/reprotest.log" | tail -n 80 >&2
  # reprotest ends with 1 when diffoscope finds the two differ, and 125 when a build fails.
  if ((status == 1)); then
    echo "the two builds differ: diffoscope's report is above" >&2
  else
    echo "a build failed (reprotest's status $status): its log is above" >&2
  fi
  exit 1
fi
grep -E '^(INFO|WARNING):reprotest.build:' "$work/reprotest.log" | sed 's/^[A-Z]*:reprotest.build://'
(cd "$work/artifacts" && sha256sum control/*.deb experiment-1/*.deb)
