#!/bin/sh
# Sets up the machine, builds both trees and runs every test: native tests
# directly, Win32 tests under Wine (own prefix, persistent wineserver, Xvfb).
# Ends with CTest's summary of both trees.
set -eu
. "$(dirname "$0")/env.sh"
"$ROOT/scripts/setup.sh"
configure_and_build

export CORVANE_XVFB=1
trap stop_all EXIT INT TERM
start_display
start_wine

# One CTest run over both trees, so one summary covers everything.
cat > "$BUILD/CTestTestfile.cmake" <<CT
subdirs("native" "win32")
CT
ctest --test-dir "$BUILD" --output-on-failure -j"$JOBS" "$@"
