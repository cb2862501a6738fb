#!/usr/bin/env bash
# The main job on a small demo database: the shipping conference report of one
# load manifest. With a display, the report window opens ready on the manifest;
# without one, both layouts are printed to PDF files and their first pages to
# PNG pictures under the demo folder.
set -euo pipefail
BUILD_DIR=${1:-build}
DEMO_DIR="$BUILD_DIR/demo"
DB="$DEMO_DIR/demo.db"
CONFIG="$DEMO_DIR/expedicao.conf"
MANIFEST=2 # company 1's first manifest: even manifests are company 1's
mkdir -p "$DEMO_DIR"
"$BUILD_DIR/bin/demo-db" --out "$DB" --boxes 2000 --seed 7 --config "$CONFIG"
echo "Demo database: $DB (deployment settings in $CONFIG)"

# The demo users' password comes from the generated configuration, never from here.
VORDA_DB_PASSWORD=$(sed -n 's/^DEMO USERS PASSWORD=//p' "$CONFIG")
export VORDA_DB_PASSWORD
export VORDA_EXPEDICAO_CONFIG="$PWD/$CONFIG"
HOST=("$BUILD_DIR/bin/shipping-host" --db "$DB" --user GERENTE --company 1)

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  echo "Opening the report window on manifest $MANIFEST: click \"Visualiza\"."
  "${HOST[@]}" --manifest "$MANIFEST"
  exit 0
fi

echo "No display: the report of manifest $MANIFEST, both layouts, into $DEMO_DIR:"
for layout in analytic synthetic; do
  options=(--manifest "$MANIFEST")
  [[ $layout == synthetic ]] && options+=(--synthetic)
  pdf="$DEMO_DIR/report-$layout.pdf"
  "${HOST[@]}" report "${options[@]}" --pdf "$pdf" 2> >(grep -v XDG_RUNTIME_DIR >&2)
  pdftoppm -png -r 80 -f 1 -l 1 -singlefile "$pdf" "$DEMO_DIR/report-$layout"
  echo "  $DEMO_DIR/report-$layout.png (its first page)"
done
echo
echo "With a display (or under xvfb-run -a), 'make demo' opens the report window."
