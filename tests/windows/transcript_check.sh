# Sourced by the Wine transcript scripts, after wine_common.sh: the check of one session against
# its transcript. Uses $dir (the transcript directory) and $work (a scratch directory).

# Writes the transcript NAME's output recoded to CHARSET into $work/expected; a character the code
# page lacks is written as '?'.
expect_output() {
  perl -CI -MEncode -e 'local $/; print encode($ARGV[0], <STDIN>, sub { "?" })' "$2" \
    <"$dir/$1.out" >"$work/expected"
}

# Compares the exit status GOT with STATUS and $work/out with $work/expected for the session NAME
# in CHARSET; says what differs and returns 1 when anything does.
check_session() {
  local name=$1 charset=$2 status=$3 got=$4 result=0
  if [[ $got != "$status" ]]; then
    echo "$name: exit status $got, expected $status; standard error:"
    cat "$work/errors"
    result=1
  fi
  if ! cmp -s "$work/out" "$work/expected"; then
    echo "$name: output differs from $name.out in $charset:"
    diff <(iconv -f "$charset" -t UTF-8 "$work/out") "$dir/$name.out" | head -n 20
    result=1
  fi
  return $result
}
