#!/bin/sh
# The main job: sets up the machine, builds, starts the stand-in server with
# its sample configuration and opens the administration program MRXCON32
# against it (with the stand-in account browser and its sample fixture).
# Without a display it runs under Xvfb, connects by driving the Servers page
# (Local), saves a screenshot of the connected main window and prints its
# path; with a display the program stays open until you close it.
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
ARTIFACTS=$WIN32TREE/artifacts
mkdir -p "$ARTIFACTS"
export VOSKTRAL_FIXTURE="Z:$ROOT/standins/vosktral/sample-fixture.txt"

wine "$BIN/standins/radsrv/radsrv.exe" --config "$ROOT/standins/radsrv/sample-config.txt" &
SERVER_PID=$!
sleep 1
wine "$BIN/win32admin/MRXCON32.exe" &
PROGRAM_PID=$!

if [ "$HEADLESS" = 1 ]; then
    OUT=$ARTIFACTS/mrxcon32-connect.txt
    wine "$BIN/win32admin/tools/mrxdrive.exe" connect | tr -d '\r' > "$OUT"
    cat "$OUT"
    if ! grep -q '^title: .* (' "$OUT"; then
        echo "run.sh: the program did not connect (see $OUT)" >&2
        exit 1
    fi
    # "window: X Y W H" names the part of the screen to keep.
    set -- $(sed -n 's/^window: //p' "$OUT")
    sleep 1
    SHOT=$ARTIFACTS/mrxcon32-connected.png
    import -window root -crop "${3}x${4}+${1}+${2}" +repage "$SHOT"
    echo "screenshot of the connected main window: $SHOT"
    wine "$BIN/win32admin/tools/mrxdrive.exe" exit
else
    echo "MRXCON32 is open: choose Local and press Connect. Close it to end."
fi
wait "$PROGRAM_PID" || true
kill "$SERVER_PID" 2>/dev/null || true
