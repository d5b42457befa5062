#!/bin/sh
# changelog_version.sh VERSION CHANGELOG
# The newest entry of the Debian changelog is of the project's VERSION: its version without the
# epoch and the Debian revision (after the last hyphen: -1, -1+b1, -1.1, -1+deb13u1, ...) is
# VERSION itself.
set -eu
version=$1 changelog=$2
entry=$(sed -n '1{s/^register (\([^)]*\)) .*/\1/p;q}' "$changelog")
upstream=${entry#*:}
case $upstream in
  *-*) upstream=${upstream%-*} ;;
  *) echo "$changelog: the newest entry, \"$entry\", has no Debian revision" >&2; exit 1 ;;
esac
if [ "$upstream" != "$version" ]; then
  echo "$changelog: the newest entry, \"$entry\", is of $upstream, the project of $version" >&2
  exit 1
fi
