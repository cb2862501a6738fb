#!/usr/bin/env bash
# Installs the build and test dependencies on Debian 12, only when something is
# missing: a machine that already has everything never calls apt-get.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libgl-dev qt6-translations-l10n
  libsqlite3-dev libxlsxwriter-dev libpcre2-dev
  libcups2-dev cups-daemon  # the print queues and the tests' private CUPS server
  postgresql-15 postgresql-15-orafce postgresql-plperl-15 libpq-dev  # the PostgreSQL back end and its test cluster
  fonts-liberation fontconfig
  libharfbuzz-dev libdeflate-dev  # the PDF writer's font subsets and compression
  poppler-utils xvfb xauth
  libhpdf-dev  # the libharu loop pdf_bench compares the report's PDF with
  python3-openpyxl libreoffice-calc-nogui  # independent readers of the exported workbooks
  gcc-multilib g++-multilib qemu-user
)
# `install-deps.sh fuzz`: also what the fuzz targets need (clang and libFuzzer).
if [[ "${1:-}" == fuzz ]]; then
  PACKAGES+=(clang libclang-rt-14-dev)
fi

missing=()
for pkg in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  if [[ "$status" != "install ok installed" ]]; then
    missing+=("$pkg")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
SUDO=""
if [[ $(id -u) -ne 0 ]]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
