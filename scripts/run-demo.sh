#!/usr/bin/env bash
# The main job on a small demo database: the engine console answering a few
# questions about the shipped boxes.
set -euo pipefail
BUILD_DIR=${1:-build}
DEMO_DIR="$BUILD_DIR/demo"
DB="$DEMO_DIR/demo.db"
mkdir -p "$DEMO_DIR"
"$BUILD_DIR/bin/demo-db" --out "$DB" --boxes 2000 --seed 7

echo "Demo database: $DB"
echo
"$BUILD_DIR/bin/sql-console" --db "$DB" --types --param EMPRESA=float:1 <<'SQL'
select CODIGO_EMPRESA, RAZAO_SOCIAL from VORDA_FIS.EMPRESA order by 1
/
select r.CODIGO_EMPRESA, count(*) CAIXAS, round(sum(i.PESO_LIQUIDO), 3) PESO,
       to_char(min(r.DATA_ROMANEIO), 'DD/MM/YYYY') PRIMEIRO
  from VORDA_VEN.ROMANEIO r, VORDA_VEN.ITEM_PEDIDO_LOTE i
 where i.CODIGO_ROMANEIO = r.CODIGO_ROMANEIO
   and r.CODIGO_EMPRESA = :EMPRESA
 group by r.CODIGO_EMPRESA
SQL
echo
echo "Try your own statements: $BUILD_DIR/bin/sql-console --db $DB"
