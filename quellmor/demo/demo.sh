#!/bin/sh
# Runs the SQL plug-ins through the stand-in host against an SQLite database
# with the sample configurations beside this script: accounting records of
# several types from several threads, the rows written, and a few
# authentication lookups. Works in build/native/demo.
set -eu
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
NATIVE=${CORVANE_BUILD:-$ROOT/build}/native
cmake -S "$ROOT" -B "$NATIVE" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$NATIVE" -j"$(nproc)" --target plugindemo vantreck mirrowen >/dev/null

export ODBCSYSINI="$NATIVE/odbc" ODBCINI="$NATIVE/odbc/odbc.ini"
mkdir -p "$NATIVE/demo"
cp "$HERE/vantreck.ini" "$HERE/mirrowen.ini" "$NATIVE/demo/"
cd "$NATIVE/demo"
exec "$NATIVE/quellmor/demo/plugindemo" "$NATIVE/quellmor/vantreck/vantreck.so" \
    "$NATIVE/quellmor/mirrowen/mirrowen.so" 2>"$NATIVE/demo/host.log"
