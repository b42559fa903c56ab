#!/bin/sh
# Makes the throwaway Wine prefix of the uninstaller's run tests: a copy of
# the tree's prefix, so that the fake service and the processes those tests
# start and end never reach the prefix that the other tests share. In the
# copy the uninstaller prefers the recording netapi32 and loadperf beside
# it, and windows are not handed to a window manager (there is none under
# Xvfb, and Wine would wait for one each time a window is hidden).
# Usage: make_prefix.sh <tree prefix> <throwaway prefix>
set -eu
src=$1
dst=$2
if [ -d "$dst" ]; then
    WINEPREFIX="$dst" wineserver -k >/dev/null 2>&1 || true
    rm -rf "$dst"
fi
# Other tests make and remove their folders in the prefix's temp folders
# while this runs: those are left out, and a file that goes while it is
# read is not an error.
mkdir -p "$dst"
tar -C "$src" --exclude='*/Temp/*' --exclude='*/temp/*' --ignore-failed-read \
    --warning=no-file-changed --warning=no-file-removed -cf - . | tar -C "$dst" -xpf -
[ -f "$dst/system.reg" ] && [ -f "$dst/user.reg" ] || { echo "make_prefix.sh: the copy of $src is incomplete" >&2; exit 1; }
# The copy gets a wineserver of its own.
rm -f "$dst/wineserver"
cat >> "$dst/user.reg" <<'REG'

[Software\\Wine\\AppDefaults\\Trevalux.exe\\DllOverrides] 1797639935
"loadperf"="native,builtin"
"netapi32"="native,builtin"

[Software\\Wine\\X11 Driver] 1797639935
"Managed"="N"
REG
