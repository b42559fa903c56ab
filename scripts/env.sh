# Sourced by the scripts: build locations, the Wine environment of the Win32
# tree, and start/stop of Xvfb and a persistent wineserver for one run.
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${CORVANE_BUILD:-$ROOT/build}
NATIVE=$BUILD/native
WIN32TREE=$BUILD/win32
JOBS=$(nproc)

export WINEPREFIX=$WIN32TREE/wineprefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64

configure_and_build() {
    cmake -S "$ROOT" -B "$NATIVE" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$NATIVE" -j"$JOBS" "$@"
    cmake -S "$ROOT" -B "$WIN32TREE" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-i686.cmake" >/dev/null
    cmake --build "$WIN32TREE" -j"$JOBS" "$@"
}

# Xvfb on a free display unless one is already there (or forced with
# CORVANE_XVFB=1, as the tests do so that no window reaches a real desktop).
start_display() {
    if [ -n "${DISPLAY:-}" ] && [ "${CORVANE_XVFB:-0}" != 1 ]; then
        return 0
    fi
    n=90
    while [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    export DISPLAY=":$n"
    i=0
    while [ ! -e /tmp/.X11-unix/X$n ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
}

start_wine() {
    mkdir -p "$WINEPREFIX"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        wineboot -i >/dev/null 2>&1 || true
        wineserver -w || true
    fi
    wineserver -p >/dev/null 2>&1 </dev/null || true
    wine cmd /c exit >/dev/null 2>&1 || true
    # GUI tests: unmanaged windows. Without a window manager Wine waits 2 s
    # for every managed window it hides or destroys; unmanaged ones it also
    # gives their captions itself.
    if ! grep -q '"Managed"="N"' "$WINEPREFIX/user.reg" 2>/dev/null; then
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 || true
    fi
    # A crashing program prints its backtrace and ends, instead of waiting
    # in the crash dialog until the test's timeout.
    if ! grep -q '"ShowCrashDialog"=dword:00000000' "$WINEPREFIX/user.reg" 2>/dev/null; then
        wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 || true
    fi
}

stop_all() {
    wineserver -k >/dev/null 2>&1 || true
    if [ -n "${XVFB_PID:-}" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
}
