#!/usr/bin/env bash
# wine_out_of_memory.sh regsplit|regline PROGRAM
# Feeds additions without end under Wine, through pipes in CP866, to a copy of the program with a
# small heap, and expects, when memory runs out, the status of the out-of-memory ending and
# nothing written but the menus and prompts of the additions that succeeded (a thousand at least,
# or it was not the records that filled the heap), the last menu and the last words.
set -uo pipefail

variant=$1 program=$2
additions=40000 fewest=1000
case $variant in
  regsplit)
    addition=$'1 Иванов Иван Иванович 5 мая 1990\n'
    asked=(kAskFam kAskName kAskFanem kAskDay kAskMonth kAskYear)
    status=1 ;;
  regline)
    addition=$'1\nИванов\nИван\nИванович\n5 мая 1990\n'
    asked=(kAskFam kAskName kAskFanem kAskDate)
    status=203 ;;
  *) echo "unknown program $variant" >&2; exit 2 ;;
esac
. "$(dirname "$0")/wine_common.sh"
dialogue_text menu "$variant" kMenu || exit 1
dialogue_text last_words "$variant" kOutOfMemory || exit 1
prompts=''
for text in "${asked[@]}"; do
  dialogue_text prompt "$variant" "$text" || exit 1
  prompts+=$prompt
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for ((i = 0; i < additions; ++i)); do printf '%s' "$addition"; done |
  iconv -f UTF-8 -t CP866 >"$work/in"
printf '%s' "$menu$prompts" | iconv -f UTF-8 -t CP866 >"$work/round"
printf '%s' "$menu$last_words" | iconv -f UTF-8 -t CP866 >"$work/tail"

"$WINE" "$program" <"$work/in" >"$work/out"
got=$?
failed=0
if [[ $got != "$status" ]]; then
  echo "exit status $got, expected $status"
  failed=1
fi
round=$(stat -c %s "$work/round") rest=$(($(stat -c %s "$work/out") - $(stat -c %s "$work/tail")))
added=$((rest / round))
if ((added < fewest || added >= additions)); then
  echo "$added additions before memory ran out, expected from $fewest to fewer than $additions"
  failed=1
fi
{
  # CP866 text has no zero byte, so a shell variable holds it.
  round_text=$(cat "$work/round"; printf x)
  round_text=${round_text%x}
  for ((i = 0; i < added; ++i)); do printf '%s' "$round_text"; done
  cat "$work/tail"
} >"$work/expected"
if ! cmp "$work/out" "$work/expected"; then
  echo "$added additions, then the last output written:"
  tail -c 300 "$work/out" | iconv -f CP866 -t UTF-8
  failed=1
fi
exit $failed
