#!/usr/bin/env bash
# The module end to end on PostgreSQL: the same demo plant written by demo-db
# into a database of the suite's cluster and into a SQLite file; shipping-host
# (DBSync with its handle of the server, the form run unseen, "Imprime" to PDF)
# prints both layouts of a manifest from each, and the reports agree: the same
# pages, boxes and weights, the same printed lines (rows with equal sort keys may
# come in another order). Exits 77 (skipped) without a cluster, except in CI.
set -euo pipefail
BIN=$1
STATE=$2
if [[ ! -s $STATE/conninfo ]]; then
  echo "no PostgreSQL test cluster"
  [[ -n ${CI:-} ]] && exit 1
  exit 77
fi
admin=$(cat "$STATE/conninfo")
database=vorda_e2e_$$
work=$(mktemp -d)
trap 'psql "$admin" -qc "DROP DATABASE IF EXISTS $database WITH (FORCE)" >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
psql "$admin" -qc "CREATE DATABASE $database" >/dev/null
server=${admin%/*}/$database

"$BIN/demo-db" --pg "$server" --boxes 2000 --seed 7 --config "$work/pg.conf" 2>/dev/null
"$BIN/demo-db" --out "$work/demo.db" --boxes 2000 --seed 7 --config "$work/lite.conf" 2>/dev/null
export QT_QPA_PLATFORM=offscreen

# Prints a layout of manifest 2 from a plant; its summary line on stdout.
report() {  # report CONFIG DATABASE PDF [options]
  local config=$1 db=$2 pdf=$3
  shift 3
  VORDA_EXPEDICAO_CONFIG=$config VORDA_DB_PASSWORD=$(sed -n 's/^DEMO USERS PASSWORD=//p' "$config") \
    "$BIN/shipping-host" --db "$db" --user GERENTE --company 1 report --manifest 2 "$@" \
    --pdf "$pdf" 2>/dev/null | sed "s#$pdf#report#"
}

# The printed lines, without the moment of printing, in one order (the text's
# columns are read from the page: blanks between them count as one).
lines() {
  pdftotext -layout "$1" - |
    sed -E 's#[0-9]{2}/[0-9]{2}/[0-9]{4} [0-9]{2}:[0-9]{2}(:[0-9]{2})?##g; s/ +/ /g; s/^ //; s/ $//' |
    sort
}

status=0
for layout in analytic synthetic; do
  options=()
  [[ $layout == synthetic ]] && options=(--synthetic)
  on_sqlite=$(report "$work/lite.conf" "$work/demo.db" "$work/lite-$layout.pdf" "${options[@]}")
  on_server=$(report "$work/pg.conf" "$server" "$work/pg-$layout.pdf" "${options[@]}")
  echo "$layout: SQLite $on_sqlite; PostgreSQL $on_server"
  if [[ -z $on_sqlite || $on_sqlite != "$on_server" ]]; then
    echo "$layout: the summaries differ" >&2
    status=1
  fi
  if ! diff <(lines "$work/lite-$layout.pdf") <(lines "$work/pg-$layout.pdf") >&2; then
    echo "$layout: the printed lines differ" >&2
    status=1
  fi
done
exit $status
