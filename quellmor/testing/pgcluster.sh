#!/bin/sh
# Private PostgreSQL servers for the plug-in tests and benchmarks: one
# initdb'd template, cloned into clusters that listen only on a Unix socket
# in their own temporary folder. Runs the server as an unprivileged user
# (postgres, else nobody) when started as root, since initdb refuses root.
#
#   pgcluster.sh setup STATE          initdb the template, start "shared"
#   pgcluster.sh teardown STATE       stop every cluster, remove everything
#   pgcluster.sh clone STATE NAME     copy the template to NAME and start it
#   pgcluster.sh start STATE NAME     start NAME again
#   pgcluster.sh stop STATE NAME [immediate]
#   pgcluster.sh destroy STATE NAME   stop NAME and remove it
#
# STATE is a file written by setup (BASE=folder); a cluster's socket folder is
# BASE/NAME, its connection string
#   DRIVER={PostgreSQL ANSI};Servername=BASE/NAME;Port=5432;Database=postgres;UID=corvane
set -eu

PGBIN=${CORVANE_PGBIN:-/usr/lib/postgresql/15/bin}
cmd=$1
state=$2

as_db_user() {
    if [ "$(id -u)" -ne 0 ]; then
        "$@"
    elif getent passwd postgres >/dev/null; then
        runuser -u postgres -- "$@"
    else
        setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups -- "$@"
    fi
}

db_owner() {
    if [ "$(id -u)" -ne 0 ]; then id -un
    elif getent passwd postgres >/dev/null; then echo postgres
    else echo nobody; fi
}

start_cluster() {
    as_db_user "$PGBIN/pg_ctl" -D "$BASE/$1/data" -l "$BASE/$1/server.log" \
        -w -t 60 -s start
}

stop_cluster() {
    mode=${2:-fast}
    if [ -f "$BASE/$1/data/postmaster.pid" ]; then
        as_db_user "$PGBIN/pg_ctl" -D "$BASE/$1/data" -m "$mode" -w -t 60 -s stop || true
    fi
}

clone_cluster() {
    as_db_user mkdir -p "$BASE/$1"
    as_db_user cp -a "$BASE/template" "$BASE/$1/data"
    as_db_user sh -c "echo \"unix_socket_directories = '$BASE/$1'\" >> '$BASE/$1/data/postgresql.conf'"
    start_cluster "$1"
}

case $cmd in
setup)
    if [ -f "$state" ]; then
        . "$state"
        "$0" teardown "$state"
    fi
    BASE=$(mktemp -d /tmp/corvane-pg.XXXXXX)
    chmod 755 "$BASE"
    chown "$(db_owner)" "$BASE"
    echo "BASE=$BASE" > "$state"
    as_db_user env LANG=C LC_ALL=C "$PGBIN/initdb" -D "$BASE/template" -U corvane -A trust \
        -E UTF8 --locale=C --no-sync --no-instructions >"$BASE/initdb.log" 2>&1 ||
        { cat "$BASE/initdb.log"; exit 1; }
    as_db_user sh -c "cat >> '$BASE/template/postgresql.conf'" <<CONF
listen_addresses = ''
fsync = off
full_page_writes = off
shared_buffers = 16MB
max_connections = 60
log_min_messages = warning
CONF
    clone_cluster shared
    ;;
teardown)
    [ -f "$state" ] || exit 0
    . "$state"
    for d in "$BASE"/*/data; do
        [ -d "$d" ] && stop_cluster "$(basename "$(dirname "$d")")" immediate
    done
    rm -rf "$BASE"
    rm -f "$state"
    ;;
clone|start|stop|destroy)
    . "$state"
    name=$3
    case $cmd in
    clone) clone_cluster "$name" ;;
    start) start_cluster "$name" ;;
    stop) stop_cluster "$name" "${4:-fast}" ;;
    destroy) stop_cluster "$name" immediate; rm -rf "${BASE:?}/$name" ;;
    esac
    ;;
*)
    echo "pgcluster.sh: unknown command $cmd" >&2
    exit 2
    ;;
esac
