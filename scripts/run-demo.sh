#!/usr/bin/env bash
# The main job on a small demo database: the engine console running the
# shipping report's analytic query for one load manifest, as the module does.
set -euo pipefail
BUILD_DIR=${1:-build}
DEMO_DIR="$BUILD_DIR/demo"
DB="$DEMO_DIR/demo.db"
CONFIG="$DEMO_DIR/expedicao.conf"
mkdir -p "$DEMO_DIR"
"$BUILD_DIR/bin/demo-db" --out "$DB" --boxes 2000 --seed 7 --config "$CONFIG"

echo "Demo database: $DB (deployment settings in $CONFIG)"
echo
# The demo users' password comes from the generated configuration, never from here.
VORDA_DB_PASSWORD=$(sed -n 's/^DEMO USERS PASSWORD=//p' "$CONFIG")
export VORDA_DB_PASSWORD
"$BUILD_DIR/bin/sql-console" --db "$DB" --user GERENTE --param EMPRESA=float:1 <<'SQL'
select '(' || to_char(codigo_empresa, '09') || ') ' || razao_social empresa, cidade || ' - ' || uf cidade
  from vorda_fis.empresa
 where vorda.permissao_empresa(empresa.codigo_empresa) = 1
 order by 1
/
select rom.sequencial_romaneio romaneio, trunc(rom.data) data, rom.placa_veiculo placa,
       count(*) caixas, round(sum(ipl.peso), 3) peso
  from vorda_ven.romaneio rom, vorda_ven.pedido ped, vorda_ven.item_pedido itp,
       vorda_ven.item_pedido_lote ipl
 where ped.sequencial_romaneio = rom.sequencial_romaneio
   and itp.sequencial_pedido = ped.sequencial_pedido
   and ipl.sequencial_item_pedido = itp.sequencial_item_pedido
   and rom.codigo_empresa = :EMPRESA
   and rom.sequencial_romaneio <= 6
 group by rom.sequencial_romaneio, trunc(rom.data), rom.placa_veiculo
 order by 1
SQL
echo
echo "Try your own statements: VORDA_DB_PASSWORD=... $BUILD_DIR/bin/sql-console --db $DB --user GERENTE"
echo
# The host program plays the ERP: it opens the database as GERENTE, hands the
# session over and opens the report through the module's exports.
export VORDA_EXPEDICAO_CONFIG="$PWD/$CONFIG"
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  "$BUILD_DIR/bin/shipping-host" --db "$DB" --user GERENTE --company 1
else
  echo "No display: the report window needs one. Run it under a virtual display with"
  echo "  VORDA_DB_PASSWORD=\$(sed -n 's/^DEMO USERS PASSWORD=//p' $CONFIG) \\"
  echo "  VORDA_EXPEDICAO_CONFIG=$PWD/$CONFIG xvfb-run -a $BUILD_DIR/bin/shipping-host --db $DB"
fi
