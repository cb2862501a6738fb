#!/bin/sh
# What regcall32.sh makes of what goes wrong: a compiler that builds no 32-bit
# program skips it (77), except in continuous integration (1); a test that does
# not build, here a stand-in core lacking a function the exports call, fails (1).
# Skipped (77) itself when the compiler builds no 32-bit program, except in CI.
# Usage: outcomes.sh REGCALL32_SH CXX SOURCE_DIR TEST_DIR WORK_DIR
SCRIPT=$1 CXX=$2 SOURCE=$3 HERE=$4 WORK=$5
mkdir -p "$WORK" || exit 1
failures=0
expect() {  # expect STATUS WHAT COMMAND...
  want=$1 what=$2
  shift 2
  "$@" >"$WORK/outcome.log" 2>&1
  got=$?
  if [ "$got" -ne "$want" ]; then
    cat "$WORK/outcome.log"
    echo "FAILED: $what: exit $got, not $want"
    failures=$((failures + 1))
  fi
}

cat >"$WORK/no-m32" <<WRAPPER
#!/bin/sh
for argument in "\$@"; do
  if [ "\$argument" = -m32 ]; then
    echo "no 32-bit libraries" >&2
    exit 1
  fi
done
exec "$CXX" "\$@"
WRAPPER
chmod +x "$WORK/no-m32"
expect 77 "a compiler without 32-bit support skips" \
  env -u CI sh "$SCRIPT" "$WORK/no-m32" "$SOURCE" "$HERE" "$WORK/no-m32-run"
expect 1 "a compiler without 32-bit support fails in CI" \
  env CI=1 sh "$SCRIPT" "$WORK/no-m32" "$SOURCE" "$HERE" "$WORK/no-m32-run"

printf 'int main() { return 0; }\n' >"$WORK/probe.cpp"
if "$CXX" -m32 -o "$WORK/probe" "$WORK/probe.cpp" >/dev/null 2>&1; then
  mkdir -p "$WORK/lacking"
  cp "$HERE/call.S" "$HERE/driver.c" "$WORK/lacking/"
  sed '/^DeploymentSettings DeploymentSettings::load/,/^}/d' "$HERE/core_standin.cpp" \
    >"$WORK/lacking/core_standin.cpp"
  expect 1 "a test that does not build fails" \
    sh "$SCRIPT" "$CXX" "$SOURCE" "$WORK/lacking" "$WORK/lacking-run"
elif [ -n "${CI:-}" ]; then
  echo "FAILED: $CXX cannot build a 32-bit x86 program (the set-up installs gcc-multilib g++-multilib)"
  exit 1
else
  echo "SKIPPED: $CXX cannot build a 32-bit x86 program (install gcc-multilib g++-multilib)"
  exit 77
fi
[ "$failures" -eq 0 ]
