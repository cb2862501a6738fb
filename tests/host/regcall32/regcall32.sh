#!/bin/sh
# Builds the export layer for 32-bit x86 with a stand-in core and runs the
# assembly caller, natively or, where the kernel runs no 32-bit programs, under
# qemu's user-mode emulation. Skipped (77) when neither is possible.
# Usage: regcall32.sh CXX SOURCE_DIR TEST_DIR WORK_DIR
CXX=$1 SOURCE=$2 HERE=$3 WORK=$4
OUT=$WORK/regcall32
if ! "$CXX" -m32 -no-pie -O1 -I"$SOURCE" -o "$OUT" -std=c++20 "$SOURCE/host/Exports.cpp" \
    "$HERE/core_standin.cpp" "$HERE/call.S" -x c -std=c11 "$HERE/driver.c" 2>"$WORK/regcall32.log"; then
  cat "$WORK/regcall32.log"
  echo "SKIPPED: no 32-bit x86 toolchain could build the test (install gcc-multilib g++-multilib)"
  exit 77
fi
"$OUT"
status=$?
if [ "$status" -eq 126 ]; then
  if command -v qemu-i386 >/dev/null 2>&1; then
    qemu-i386 "$OUT"
    exit $?
  fi
  echo "SKIPPED: this machine cannot run 32-bit x86 programs (install qemu-user); the test built them"
  exit 77
fi
exit "$status"
