#!/bin/sh
# Builds the export layer for 32-bit x86 with a stand-in core and runs the
# assembly caller, natively or, where the kernel runs no 32-bit programs, under
# qemu's user-mode emulation (qemu-i386).
#
# Skipped (77) only when the compiler cannot build even a trivial 32-bit
# program (no multilib); in continuous integration (CI set), whose set-up
# installs gcc-multilib, g++-multilib and qemu-user, that fails too. A failure to
# build the test itself, or a machine that can build but not run 32-bit
# programs, is a failure.
# Usage: regcall32.sh CXX SOURCE_DIR TEST_DIR WORK_DIR
CXX=$1 SOURCE=$2 HERE=$3 WORK=$4
OUT=$WORK/regcall32
LOG=$WORK/regcall32.log
mkdir -p "$WORK" || exit 1

printf 'int main() { return 0; }\n' >"$OUT-probe.cpp" || exit 1
if ! "$CXX" -m32 -o "$OUT-probe" "$OUT-probe.cpp" >"$LOG" 2>&1; then
  cat "$LOG"
  if [ -n "${CI:-}" ]; then
    echo "FAILED: $CXX cannot build a 32-bit x86 program (the set-up installs gcc-multilib g++-multilib)"
    exit 1
  fi
  echo "SKIPPED: $CXX cannot build a 32-bit x86 program (install gcc-multilib g++-multilib)"
  exit 77
fi

# How this machine runs a 32-bit program: natively, else under qemu.
if ("$OUT-probe") >/dev/null 2>&1; then
  RUN=
elif command -v qemu-i386 >/dev/null 2>&1 && qemu-i386 "$OUT-probe" >/dev/null 2>&1; then
  RUN=qemu-i386
else
  echo "FAILED: this machine runs no 32-bit x86 program, natively or under qemu-i386 (install qemu-user)"
  exit 1
fi

compile() {  # compile OBJECT LANGUAGE_FLAGS... SOURCE
  object=$1
  shift
  if ! "$CXX" -m32 -no-pie -O1 -Wall -Wextra -Werror -I"$SOURCE" -c -o "$object" "$@" >"$LOG" 2>&1; then
    cat "$LOG"
    echo "FAILED: the 32-bit build of the test failed"
    exit 1
  fi
}
compile "$OUT-exports.o" -std=c++20 "$SOURCE/host/Exports.cpp"
compile "$OUT-core.o" -std=c++20 "$HERE/core_standin.cpp"
compile "$OUT-call.o" "$HERE/call.S"
compile "$OUT-driver.o" -x c -std=c11 "$HERE/driver.c"
if ! "$CXX" -m32 -no-pie -o "$OUT" "$OUT-exports.o" "$OUT-core.o" "$OUT-call.o" "$OUT-driver.o" \
    >"$LOG" 2>&1; then
  cat "$LOG"
  echo "FAILED: the 32-bit build of the test failed"
  exit 1
fi
$RUN "$OUT"
