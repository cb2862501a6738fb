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
# folder) and writes it to CONNINFO_FILE when given. The cluster is its owner's
# only: the folder (socket, logs, data) and the socket admit no other user, the
# administrator role "vorda_cluster_admin" logs in only as the operating-system
# user who started the cluster (peer authentication, no password), and every
# other role needs its password (scram-sha-256). Every start writes these
# rules again, so that a cluster made by an earlier version of this script is
# brought to them (restarted when it runs).
#
# PostgreSQL refuses to run as root: as root the cluster belongs to the system
# user "postgres" (created by the postgresql package) and runs through runuser;
# the administrator is then root's.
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

# Writes a file of the cluster's owner when its text differs; says so with status 0.
write_if_changed() {  # write_if_changed FILE TEXT
  if [[ -f $1 ]] && [[ $(as_owner cat "$1") == "$2" ]]; then
    return 1
  fi
  printf '%s\n' "$2" | as_owner tee "$1" >/dev/null
}

# Who may connect, and through what; status 0 when something changed.
write_access() {
  local data=$DIR/data changed=1
  write_if_changed "$data/pg_hba.conf" "local all $ADMIN peer map=owner
local all all scram-sha-256" && changed=0
  write_if_changed "$data/pg_ident.conf" "owner $(id -un) $ADMIN" && changed=0
  write_if_changed "$data/access.conf" "listen_addresses = ''
unix_socket_directories = '$DIR'
unix_socket_permissions = 0700
password_encryption = 'scram-sha-256'" && changed=0
  if ! as_owner grep -qx "include 'access.conf'" "$data/postgresql.conf"; then
    echo "include 'access.conf'" | as_owner tee -a "$data/postgresql.conf" >/dev/null
    changed=0
  fi
  return $changed
}

start() {
  mkdir -p "$DIR"
  DIR=$(cd "$DIR" && pwd)
  chmod 700 "$DIR"
  if [[ $(id -u) -eq 0 ]]; then
    if ! runuser -u postgres -- test -x "$(dirname "$DIR")"; then
      echo "pg-cluster.sh: the user postgres cannot reach $DIR: choose a folder it can (under /tmp, say)" >&2
      exit 1
    fi
    chown postgres: "$DIR"
  fi
  if [[ ! -f $DIR/data/PG_VERSION ]]; then
    as_owner "$PG_BIN/initdb" -D "$DIR/data" -U "$ADMIN" --encoding=UTF8 --locale=C.UTF-8 \
      --lc-collate=C --auth-local=peer --auth-host=reject >"$DIR/initdb.log"
    # A throwaway or local cluster: no durability cost.
    as_owner tee -a "$DIR/data/postgresql.conf" >/dev/null <<EOF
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
  local running=0
  as_owner "$PG_BIN/pg_ctl" -D "$DIR/data" status >/dev/null 2>&1 || running=$?
  if write_access && [[ $running -eq 0 ]]; then
    # The socket's settings take effect only when the server starts.
    as_owner "$PG_BIN/pg_ctl" -D "$DIR/data" -l "$DIR/server.log" -m fast -w -t 60 restart >/dev/null
  elif [[ $running -ne 0 ]]; then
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
