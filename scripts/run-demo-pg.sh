#!/usr/bin/env bash
# The demo on a local PostgreSQL 15 server: a cluster of its own in a folder of
# the user's choice (initdb on the first run; a Unix socket in that folder, no
# network listener), the demo plant in its database "plant", and the module on
# it: with a display the report window opens ready on manifest 2; without one,
# manifest 2 is printed in both layouts to PDF files in the folder.
#
#   scripts/run-demo-pg.sh DIR [BUILD_DIR]      (make demo-pg PG_DIR=DIR)
#
# The server keeps running; stop it with scripts/pg-cluster.sh stop DIR.
set -euo pipefail
DIR=${1:?usage: run-demo-pg.sh DIR [BUILD_DIR]}
BUILD_DIR=${2:-build}
SCRIPTS=$(cd "$(dirname "$0")" && pwd)
MANIFEST=2

admin=$(bash "$SCRIPTS/pg-cluster.sh" start "$DIR")
DIR=$(cd "$DIR" && pwd)
if [[ -z $(psql "$admin" -Atc "SELECT 1 FROM pg_database WHERE datname = 'plant'") ]]; then
  psql "$admin" -qc "CREATE DATABASE plant"
fi
server=${admin%/*}/plant
CONFIG=$DIR/expedicao.conf
"$BUILD_DIR/bin/demo-db" --pg "$server" --boxes 2000 --seed 7 --config "$CONFIG"
echo "Demo plant: $server (deployment settings in $CONFIG)"

VORDA_DB_PASSWORD=$(sed -n 's/^DEMO USERS PASSWORD=//p' "$CONFIG")
export VORDA_DB_PASSWORD
export VORDA_EXPEDICAO_CONFIG=$CONFIG
HOST=("$BUILD_DIR/bin/shipping-host" --db "$server" --user GERENTE --company 1)

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  echo "Opening the report window on manifest $MANIFEST: click \"Visualiza\"."
  "${HOST[@]}" --manifest "$MANIFEST"
else
  echo "No display: the report of manifest $MANIFEST, both layouts, into $DIR:"
  for layout in analytic synthetic; do
    options=(--manifest "$MANIFEST")
    [[ $layout == synthetic ]] && options+=(--synthetic)
    "${HOST[@]}" report "${options[@]}" --pdf "$DIR/report-$layout.pdf" 2> >(grep -v XDG_RUNTIME_DIR >&2)
  done
fi
echo "The server keeps running: stop it with scripts/pg-cluster.sh stop $DIR"
