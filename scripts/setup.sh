#!/usr/bin/env bash
# Installs the Debian packages that are missing, for the demo (the default:
# what building the library and the program needs) or for the tests (that,
# and the test toolchain):
#
#   scripts/setup.sh [demo|test]
set -euo pipefail
# The library and the program: compilers, CMake, SQLite for the reference
# store, the JSON readers, CLI11 for the command line, Graphviz for
# drawings, libcsv for connect sheets, OpenSSL's crypto library for the
# program's digests.
demo=(cmake g++ make pkg-config libsqlite3-dev nlohmann-json3-dev libsimdjson-dev libcli11-dev
      libgraphviz-dev libcsv-dev libssl-dev)
# The tests: GoogleTest and Google Benchmark, libxml2 for the drawing
# tests, Python for the package and the browser test, clang and its
# run-time libraries for the clang and fuzz presets, binutils (nm, readelf,
# c++filt) for the export check, locales so that a test can build a locale
# with a decimal comma, man-db, groff and zsh for the man page and the
# completion scripts, python3-jsonschema for the description's schema, mypy
# for the Python package's typing, clang-format for the sources' style.
test=(libgtest-dev libgmock-dev libbenchmark-dev libxml2-dev python3 python3-venv python3-jsonschema chromium
      clang libclang-rt-14-dev clang-format binutils locales man-db groff-base zsh mypy)
case "${1:-demo}" in
  demo) pkgs=("${demo[@]}") ;;
  test) pkgs=("${demo[@]}" "${test[@]}") ;;
  *) echo "usage: scripts/setup.sh [demo|test]" >&2; exit 2 ;;
esac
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
