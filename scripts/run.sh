#!/bin/sh
# The main job: sets up the machine, builds, starts the stand-in server and
# talks to it over the "RADIUS Server API" pipe with the program's own
# transport. Without a display it runs under Xvfb and keeps a screenshot.
set -eu
. "$(dirname "$0")/env.sh"
"$ROOT/scripts/setup.sh"
configure_and_build

HEADLESS=0
[ -z "${DISPLAY:-}" ] && HEADLESS=1
trap stop_all EXIT INT TERM
start_display
start_wine

BIN=$WIN32TREE
wine "$BIN/standins/radsrv/radsrv.exe" --config "$ROOT/standins/radsrv/sample-config.txt" &
SERVER_PID=$!
sleep 1
wine "$BIN/win32admin/tools/apiping.exe" .
kill "$SERVER_PID" 2>/dev/null || true
