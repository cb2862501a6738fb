#!/usr/bin/env bash
# A PostgreSQL 15 cluster of its own in a folder: a Unix socket in that folder
# and no network listener, for tests and for running the module on a local
# server.
#
#   pg-cluster.sh start DIR [CONNINFO_FILE]   initdb (when DIR holds no cluster) and start
#   pg-cluster.sh stop DIR                    stop it (fast shutdown)
#   pg-cluster.sh remove DIR                  stop it and delete DIR
#   pg-cluster.sh test-start STATE_DIR        a throwaway cluster in a new temporary folder,
#                                             its folder and conninfo written to STATE_DIR
#   pg-cluster.sh test-stop STATE_DIR         stop that cluster and delete its folder
#
# `start` prints the administrator's connection (a libpq URI naming the socket
# folder) and writes it to CONNINFO_FILE when given. The administrator role
# "vorda_cluster_admin" logs in without a password over the socket only; every
# other role needs its password (scram-sha-256).
#
# PostgreSQL refuses to run as root: as root the cluster belongs to the system
# user "postgres" (created by the postgresql package) and runs through runuser.
set -euo pipefail

ACTION=${1:?usage: pg-cluster.sh start|stop|remove DIR [CONNINFO_FILE]}
DIR=${2:?usage: pg-cluster.sh start|stop|remove DIR [CONNINFO_FILE]}
CONNINFO_FILE=${3:-}
PG_BIN=${PG_BIN:-/usr/lib/postgresql/15/bin}
ADMIN=vorda_cluster_admin
PORT=${PG_CLUSTER_PORT:-5432}

as_owner() {
  if [[ $(id -u) -eq 0 ]]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

start() {
  mkdir -p "$DIR"
  DIR=$(cd "$DIR" && pwd)
  if [[ $(id -u) -eq 0 ]]; then
    if ! runuser -u postgres -- test -x "$(dirname "$DIR")"; then
      echo "pg-cluster.sh: the user postgres cannot reach $DIR: choose a folder it can (under /tmp, say)" >&2
      exit 1
    fi
    chown postgres: "$DIR"
  fi
  if [[ ! -f $DIR/data/PG_VERSION ]]; then
    as_owner "$PG_BIN/initdb" -D "$DIR/data" -U "$ADMIN" --encoding=UTF8 --locale=C.UTF-8 \
      --lc-collate=C --auth=trust >"$DIR/initdb.log"
    {
      echo "local all $ADMIN trust"
      echo "local all all scram-sha-256"
    } | as_owner tee "$DIR/data/pg_hba.conf" >/dev/null
    # A throwaway or local cluster: no network, no durability cost.
    as_owner tee -a "$DIR/data/postgresql.conf" >/dev/null <<EOF
listen_addresses = ''
unix_socket_directories = '$DIR'
port = $PORT
fsync = off
synchronous_commit = off
full_page_writes = off
max_connections = 60
shared_buffers = 128MB
logging_collector = off
# Solid-state storage: an index look-up costs little more than a sequential read,
# which lets the report's joins start from the few boxes a filter selects.
random_page_cost = 1.1
effective_cache_size = 1GB
EOF
  fi
  if ! as_owner "$PG_BIN/pg_ctl" -D "$DIR/data" status >/dev/null 2>&1; then
    as_owner "$PG_BIN/pg_ctl" -D "$DIR/data" -l "$DIR/server.log" -w -t 60 start >/dev/null
  fi
  # A URI with the socket folder as host, its slashes escaped.
  local host=${DIR//\//%2F}
  local conninfo="postgresql://$ADMIN@$host:$PORT/postgres"
  if [[ -n $CONNINFO_FILE ]]; then
    echo "$conninfo" >"$CONNINFO_FILE.tmp" && mv "$CONNINFO_FILE.tmp" "$CONNINFO_FILE"
  fi
  echo "$conninfo"
}

stop() {
  if [[ -f $DIR/data/PG_VERSION ]]; then
    as_owner "$PG_BIN/pg_ctl" -D "$DIR/data" -m fast -w stop >/dev/null 2>&1 || true
  fi
}

# The test suite's cluster. Without PostgreSQL installed, the tests that need it
# skip, except in continuous integration (CI set), where its absence fails.
test_start() {
  local state=$DIR
  mkdir -p "$state"
  rm -f "$state/conninfo"
  if [[ ! -x $PG_BIN/initdb ]]; then
    echo "PostgreSQL 15 is not installed: the tests on PostgreSQL are skipped." >&2
    [[ -z ${CI:-} ]]
    return
  fi
  if [[ -f $state/folder ]]; then
    "$0" remove "$(cat "$state/folder")"
  fi
  DIR=$(mktemp -d "${TMPDIR:-/tmp}/vorda-pg.XXXXXX")
  echo "$DIR" >"$state/folder"
  CONNINFO_FILE=$state/conninfo
  start
}

test_stop() {
  local state=$DIR
  if [[ -f $state/folder ]]; then
    DIR=$(cat "$state/folder")
    stop
    rm -rf "$DIR" "$state/folder" "$state/conninfo"
  fi
}

case $ACTION in
  start) start ;;
  test-start) test_start ;;
  test-stop) test_stop ;;
  stop) stop ;;
  remove)
    stop
    rm -rf "$DIR"
    ;;
  *)
    echo "unknown action: $ACTION" >&2
    exit 2
    ;;
esac
