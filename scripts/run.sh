#!/bin/sh
# The main job: sets up the machine, builds, starts the stand-in server with
# its sample configuration and opens the administration program MRXCON32
# against it (with the stand-in account browser and its sample fixture).
# Without a display it runs under Xvfb, connects by driving the Servers page
# (Local), saves a screenshot of the connected main window, then shows every
# page of the page table and saves a screenshot of each, printing their paths; with a display the program
# stays open until you close it.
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
    # Every page button in turn, until mrxdrive finds no page (exit code 3).
    n=1
    while :; do
        PAGE_OUT=$ARTIFACTS/mrxcon32-page.txt
        rc=0
        wine "$BIN/win32admin/tools/mrxdrive.exe" show "$n" > "$PAGE_OUT.raw" || rc=$?
        tr -d '\r' < "$PAGE_OUT.raw" > "$PAGE_OUT"
        [ "$rc" = 3 ] && break
        sed -n 's/^box: /run.sh: answered the box /p' "$PAGE_OUT"
        if [ "$rc" = 0 ] && grep -q '^page: [0-9]* built ' "$PAGE_OUT"; then
            name=$(sed -n 's/^page: [0-9]* built //p' "$PAGE_OUT" | tr 'A-Z ' 'a-z-')
            set -- $(sed -n 's/^window: //p' "$PAGE_OUT")
            sleep 1
            SHOT=$ARTIFACTS/$(printf 'mrxcon32-page-%02d-%s.png' "$n" "$name")
            import -window root -crop "${3}x${4}+${1}+${2}" +repage "$SHOT"
            echo "screenshot of page $n: $SHOT"
        elif [ "$rc" != 0 ]; then
            echo "run.sh: page $n did not come up" >&2
        fi
        n=$((n + 1))
    done
    rm -f "$ARTIFACTS/mrxcon32-page.txt" "$ARTIFACTS/mrxcon32-page.txt.raw"
    wine "$BIN/win32admin/tools/mrxdrive.exe" exit
else
    echo "MRXCON32 is open: choose Local and press Connect. Close it to end."
fi
wait "$PROGRAM_PID" || true
kill "$SERVER_PID" 2>/dev/null || true
