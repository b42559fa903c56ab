#!/bin/sh
# Builds the native tree and runs the plug-in throughput benchmark against a
# SQLite file and a private PostgreSQL server of its own (started here as an
# unprivileged user, stopped at the end). Arguments: seconds per figure.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
NATIVE=${CORVANE_BUILD:-$ROOT/build}/native
cmake -S "$ROOT" -B "$NATIVE" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$NATIVE" -j"$(nproc)" --target plugin_bench >/dev/null

export ODBCSYSINI="$NATIVE/odbc" ODBCINI="$NATIVE/odbc/odbc.ini"
STATE="$NATIVE/bench-pg.state"
PGCLUSTER="$ROOT/quellmor/testing/pgcluster.sh"
trap '"$PGCLUSTER" teardown "$STATE"' EXIT INT TERM
"$PGCLUSTER" setup "$STATE"
. "$STATE"
mkdir -p "$NATIVE/bench-tmp"
rm -f "$NATIVE/bench-tmp/bench.db"
"$NATIVE/bench/plugin_bench" "$NATIVE/bench-tmp/bench.db" \
    "DRIVER={PostgreSQL ANSI};Servername=$BASE/shared;Port=5432;Database=postgres;UID=corvane;SSLmode=disable" \
    "${1:-2}"
