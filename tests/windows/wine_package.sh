#!/usr/bin/env bash
# wine_package.sh CPACK_CONFIG VERSION
# Makes the ZIP with CPack twice, some seconds apart and in time zones nine hours apart, and
# expects the same bytes both times; exactly the two programs, README.md and LICENSE in it; each
# program to carry the version resource of VERSION, as windres reads it back; and each program,
# unpacked alone with no DLL beside it, to run a session under Wine (choice 0 at once: the menu,
# status 0). WINE and WINDRES name the programs.
set -uo pipefail

config=$1 version=$2
. "$(dirname "$0")/wine_common.sh"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# The packing's own dates, not any the environment gives.
unset SOURCE_DATE_EPOCH
for packing in first second; do
  # ZIP dates count in steps of two seconds.
  [[ $packing == first ]] || sleep 2
  zone=UTC0
  [[ $packing == first ]] || zone=JST-9
  TZ=$zone cpack --config "$config" -B "$dir/$packing" >"$dir/cpack.log" 2>&1 || {
    cat "$dir/cpack.log"
    exit 1
  }
done
zip=("$dir"/first/*.zip)
if ! cmp "${zip[0]}" "$dir/second/${zip[0]##*/}"; then
  echo "two packings of one build, in UTC and nine hours east of it, differ"
  exit 1
fi
listing=$(cmake -E tar tf "${zip[0]}" | sort | tr '\n' ' ')
if [[ $listing != "LICENSE README.md regline.exe regsplit.exe " ]]; then
  echo "the ZIP holds: $listing"
  exit 1
fi
mkdir "$dir/unpacked"
(cd "$dir/unpacked" && cmake -E tar xf "${zip[0]}") || exit 1
failed=0
for program in regsplit regline; do
  resource=$("$WINDRES" -i "$dir/unpacked/$program.exe" -O rc 2>&1)
  for value in "\"ProductName\", \"register\"" "\"ProductVersion\", \"$version\"" \
    "\"FileVersion\", \"$version\"" "\"OriginalFilename\", \"$program.exe\"" \
    "\"LegalCopyright\", \"Copyright (c) 2026 The regsplit and regline authors; MIT License\""; do
    if [[ $resource != *"VALUE $value"* ]]; then
      echo "$program.exe: no $value in its version resource:"
      echo "$resource"
      failed=1
    fi
  done
  printf '0\n' | "$WINE" "$dir/unpacked/$program.exe" >"$dir/out"
  status=$?
  shown=$(iconv -f CP866 -t UTF-8 "$dir/out")
  dialogue_text menu "$program" kMenu || exit 1
  if ((status != 0)) || [[ $shown != "${menu%$'\n'}" ]]; then
    echo "$program.exe from the ZIP: status $status, wrote: $shown"
    failed=1
  fi
done
exit $failed
