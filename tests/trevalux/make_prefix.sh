#!/bin/sh
# Makes the throwaway Wine prefix of the uninstaller's run tests: a copy of
# the tree's prefix, so that the fake service and the processes those tests
# start and end never reach the prefix that the other tests share.
# Usage: make_prefix.sh <tree prefix> <throwaway prefix>
set -eu
src=$1
dst=$2
if [ -d "$dst" ]; then
    WINEPREFIX="$dst" wineserver -k >/dev/null 2>&1 || true
    rm -rf "$dst"
fi
cp -a "$src" "$dst"
# The copy gets a wineserver of its own.
rm -f "$dst/wineserver"
