#!/usr/bin/env bash
# source_copy.sh SOURCE DESTINATION
# A clean copy of the source tree, as a fresh clone with the working tree's changes would be: in
# a git checkout the files git tracks or would track, as they are now; otherwise every file but
# the build trees.
set -euo pipefail
source=$1 destination=$2
mkdir -p "$destination"
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # A tracked file deleted in the working tree is left out, as the next commit would leave it.
  git -C "$source" ls-files -z --cached --others --exclude-standard |
    (cd "$source" && tar --null --files-from=- --ignore-failed-read --create --file=- 2>/dev/null) |
    tar --extract --file=- --directory="$destination"
else
  tar --create --file=- --directory="$source" --exclude=./build --exclude='./obj-*' . |
    tar --extract --file=- --directory="$destination"
fi
