# Sourced by every Wine test script: a host path as Wine's programs name it, the charset of a code
# page, and the dialogue texts and the listing's keystrokes and screen, from their one home among
# the tests.

tests_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# PATH on Wine's drive Z:, as a Windows path.
windows() { printf 'Z:%s' "${1//\//\\}"; }

# The charset of CODE_PAGE ("oem" for no console: 866 in a Russian locale).
charset_of() {
  case $1 in
    oem | 866) echo CP866 ;;
    65001) echo UTF-8 ;;
    *) echo "CP$1" ;;
  esac
}

# Sets the variable VAR to the whole of FILE, its last line break included.
file_text() {
  IFS= read -r -d '' "$1" <"$2"
  [[ -e $2 ]]
}

# Sets the variable VAR to the text NAME (kMenu, kAskName, ...) of the dialogue of PROGRAM
# (regsplit or regline), in UTF-8, as tests/support/dialogue_texts.h writes it; fails, saying so,
# where it has no such text.
dialogue_text() {
  local space literal
  case $2 in
    regsplit) space=split ;;
    regline) space=line ;;
    *) echo "unknown program $2" >&2; return 1 ;;
  esac
  if ! literal=$(awk -v space="$space" -v name="$3" '
      $1 == "namespace" { current = $2 }
      current == space && index($0, "std::string " name " =") { found = 1 }
      found {
        while (match($0, /"([^"\\]|\\.)*"/)) {
          printf "%s", substr($0, RSTART + 1, RLENGTH - 2)
          $0 = substr($0, RSTART + RLENGTH)
        }
        if (index($0, ";")) exit
      }
      END { exit !found }' "$tests_dir/support/dialogue_texts.h"); then
    echo "dialogue_texts.h has no text $3 of $2" >&2
    return 1
  fi
  printf -v "$1" '%b' "$literal"
}

# The kept listing screen of PROGRAM, and the keys typed up to it, with a line feed for each Enter.
listing_screen() { echo "$tests_dir/screens/$1-listing.txt"; }
listing_keys() { echo "$tests_dir/screens/$1-listing.keys"; }
