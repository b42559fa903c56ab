#!/bin/sh
# Ends the wineserver of the uninstaller tests' throwaway prefix (and with
# it whatever those tests left running there) and removes the prefix.
# Usage: drop_prefix.sh <throwaway prefix>
set -eu
dst=$1
[ -d "$dst" ] || exit 0
WINEPREFIX="$dst" wineserver -k >/dev/null 2>&1 || true
rm -rf "$dst"
