#!/usr/bin/env bash
# scripts/pg-cluster.sh start keeps a cluster to its owner: in a folder that was
# open to everyone, the folder and the socket end up admitting no other user,
# the administrator logs in by peer authentication as the owner only, every
# other role only with its password, and another local user (as root: nobody)
# reaches nothing. Exits 77 (skipped) without PostgreSQL 15, except in CI.
set -euo pipefail
SCRIPT=$1
PG_BIN=${PG_BIN:-/usr/lib/postgresql/15/bin}
if [[ ! -x $PG_BIN/initdb ]]; then
  echo "PostgreSQL 15 is not installed"
  [[ -n ${CI:-} ]] && exit 1
  exit 77
fi
dir=$(mktemp -d "${TMPDIR:-/tmp}/vorda-access.XXXXXX")
trap 'bash "$SCRIPT" remove "$dir" >/dev/null 2>&1 || true' EXIT
chmod 755 "$dir"
admin=$(bash "$SCRIPT" start "$dir")

failures=0
check() {  # check WHAT COMMAND...
  local what=$1
  shift
  if ! "$@" >/dev/null 2>&1; then
    echo "FAILED: $what"
    failures=$((failures + 1))
  fi
}
refused() { ! "$@"; }
mode_is() { [[ $(stat -c %a "$1") == "$2" ]]; }

check "the folder is its owner's only" mode_is "$dir" 700
check "the socket is its owner's only" mode_is "$dir/.s.PGSQL.5432" 700

rules=$(psql "$admin" -Atc "SELECT string_agg(array_to_string(user_name, ',') || ' ' || auth_method ||
                                              coalesce(' ' || array_to_string(options, ','), ''),
                                              '; ' ORDER BY line_number)
                              FROM pg_hba_file_rules")
expected="vorda_cluster_admin peer map=owner; all scram-sha-256"
check "the administrator by peer authentication, every other role by its password (got: $rules)" \
  test "$rules" == "$expected"
map=$(psql "$admin" -Atc "SELECT string_agg(sys_name || ' ' || pg_username, '; ') FROM pg_ident_file_mappings")
check "peer authentication maps the owner only (got: $map)" test "$map" == "$(id -un) vorda_cluster_admin"

psql "$admin" -qc "CREATE ROLE vorda_access_check LOGIN PASSWORD 'certa'"
clerk=${admin/vorda_cluster_admin@/vorda_access_check@}
check "a role with a wrong password is refused" refused env PGPASSWORD=errada psql "$clerk" -c "SELECT 1"
check "a role with its password logs in" env PGPASSWORD=certa psql "$clerk" -c "SELECT 1"

if [[ $(id -u) -eq 0 ]]; then
  check "another local user cannot connect" refused runuser -u nobody -- psql "$admin" -c "SELECT 1"
  check "another local user cannot run a program as the server" \
    refused runuser -u nobody -- psql "$admin" -c "COPY (SELECT 1) TO PROGRAM 'id'"
fi

echo "$failures failures"
[[ $failures -eq 0 ]]
