#!/bin/sh
# Builds the Win32 tree and runs the import's benchmark under Wine (on a
# display of its own): a generated ".rif" file and users file of 1,000 and
# 10,000 users each through File > Import against the stand-in server.
# Arguments: the user counts (default 1000 10000).
set -eu
. "$(dirname "$0")/../scripts/env.sh"
cmake -S "$ROOT" -B "$WIN32TREE" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-i686.cmake" >/dev/null
cmake --build "$WIN32TREE" -j"$JOBS" --target import_bench >/dev/null
export CORVANE_XVFB=1
trap stop_all EXIT INT TERM
start_display
start_wine
mkdir -p "$WIN32TREE/bench-tmp"
cd "$WIN32TREE/bench-tmp"
wine "$WIN32TREE/bench/import_bench.exe" "$@"
