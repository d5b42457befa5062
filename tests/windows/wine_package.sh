#!/usr/bin/env bash
# wine_package.sh CPACK_CONFIG
# Makes the ZIP with CPack and expects exactly the two programs, README.md and LICENSE in it, and
# each program, unpacked alone with no DLL beside it, to run a session under Wine (choice 0 at
# once: the menu, status 0). WINE names the program.
set -uo pipefail

config=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cpack --config "$config" -B "$dir" >"$dir/cpack.log" 2>&1 || { cat "$dir/cpack.log"; exit 1; }
zip=("$dir"/*.zip)
listing=$(cmake -E tar tf "${zip[0]}" | sort | tr '\n' ' ')
if [[ $listing != "LICENSE README.md regline.exe regsplit.exe " ]]; then
  echo "the ZIP holds: $listing"
  exit 1
fi
mkdir "$dir/unpacked"
(cd "$dir/unpacked" && cmake -E tar xf "${zip[0]}") || exit 1
failed=0
for program in regsplit regline; do
  printf '0\n' | "$WINE" "$dir/unpacked/$program.exe" >"$dir/out"
  status=$?
  menu=$(iconv -f CP866 -t UTF-8 "$dir/out")
  if ((status != 0)) || [[ $menu != *$'\n0-'[Вв]ыход ]]; then
    echo "$program.exe from the ZIP: status $status, wrote: $menu"
    failed=1
  fi
done
exit $failed
