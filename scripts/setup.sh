#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
# clang and its run-time libraries build the clang and fuzz presets; binutils
# (nm, readelf, c++filt) serve the export check; locales lets a test build a
# locale with a decimal comma.
pkgs=(cmake g++ make pkg-config libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev nlohmann-json3-dev libsimdjson-dev
      python3 python3-venv libgraphviz-dev libcsv-dev libxml2-dev libssl-dev chromium
      clang libclang-rt-14-dev binutils locales)
missing=()
for p in "${pkgs[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "${missing[@]}"
fi
