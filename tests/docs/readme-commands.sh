#!/usr/bin/env bash
# Runs every command line of the README's shell blocks on a fresh demo database,
# as a reader would type it from the project folder, and checks that every
# option it uses is one its program's --help names, and that every program
# answers --help without a display. Commands marked "opens a
# window" and the make targets are left to the reader.
set -euo pipefail
README=$1
BIN=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/build/demo"
ln -s "$BIN" "$work/build/bin"
cd "$work"
build/bin/demo-db --out build/demo/demo.db --boxes 2000 --seed 7 --config build/demo/expedicao.conf 2>/dev/null
password=$(sed -n 's/^DEMO USERS PASSWORD=//p' build/demo/expedicao.conf)
export VORDA_EXPEDICAO_CONFIG="$work/build/demo/expedicao.conf"
export QT_QPA_PLATFORM=offscreen

# One command per line: continuation lines (ending in \ or |) joined.
commands() {
  awk '
    /^```sh/ { inside = 1; next }
    /^```/   { inside = 0; next }
    inside {
      line = $0
      if (line ~ /\\$/) { sub(/\\$/, "", line); pending = pending line; next }
      if (line ~ /\|[ ]*$/) { pending = pending line " "; next }
      print pending line
      pending = ""
    }' "$README"
}

failures=0
count=0
while IFS= read -r command; do
  [[ $command == make* || $command == *"opens a window"* ]] && continue
  [[ $command == *build/bin/* ]] || continue
  command=${command//VORDA_DB_PASSWORD=.../VORDA_DB_PASSWORD=$password}
  count=$((count + 1))
  echo "== $command" | sed "s/$password/.../g"
  if ! timeout 300 bash -c "$command" >output.txt 2>&1; then
    echo "FAILED:"; sed 's/^/  /' output.txt
    failures=$((failures + 1))
  fi
  for program in $(grep -o 'build/bin/[a-z-]*' <<<"$command" | sort -u); do
    help=$("$program" --help 2>&1)
    for option in $(grep -oE '(^| )--[a-z-]+' <<<"$command" | tr -d ' ' | sort -u); do
      if ! grep -qE -- "(^| )$option( |$)" <<<"$help"; then
        echo "FAILED: $program --help does not name $option"
        failures=$((failures + 1))
      fi
    done
  done
done < <(commands)

# Every program answers --help with its usage, without a display.
for program in demo-db sql-console shipping-host report-sample window-pictures forms-gallery soap-registry; do
  if ! env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "build/bin/$program" --help >/dev/null 2>&1; then
    echo "FAILED: $program --help without a display"
    failures=$((failures + 1))
  fi
done

echo "$count commands run, $failures failures"
[[ $count -gt 0 && $failures -eq 0 ]]
