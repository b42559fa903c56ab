#!/bin/sh
# Installs everything the build and the tests need on a Debian machine.
# Idempotent: when every package is present it only checks and returns.
set -eu

PACKAGES="cmake make g++ g++-mingw-w64-i686 mingw-w64-i686-dev wine wine32:i386 wine64 \
xvfb xauth x11-apps unixodbc unixodbc-dev libsqliteodbc odbc-postgresql postgresql \
imagemagick googletest unrtf clang libclang-rt-14-dev"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
if ! dpkg --print-foreign-architectures | grep -q '^i386$'; then
    $SUDO dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends $missing
