#!/usr/bin/env bash
# The main job on a small demo database: for now the engine console, showing
# what the database holds.
set -euo pipefail
BUILD_DIR=${1:-build}
DEMO_DIR="$BUILD_DIR/demo"
mkdir -p "$DEMO_DIR"
DB="$DEMO_DIR/demo.db"
rm -f "$DB"
"$BUILD_DIR/bin/sql-console" --db "$DB" 2>/dev/null || true
