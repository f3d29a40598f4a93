#!/usr/bin/env bash
# Installs the Python package into a fresh virtual environment (no network)
# and runs its tests against the libraries and program of a build folder
# (its typing is checked apart, by the python_typing test).
# usage: scripts/python-test.sh BUILD_DIR
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:?build folder}" && pwd)"
venv="$build/python-venv"
rm -rf "$venv"
python3 -m venv "$venv"
"$venv/bin/pip" install --quiet --no-index --disable-pip-version-check "$repo/python"
cd "$repo/python/tests"   # the installed package, not the source folder, is imported
ZQEKTGEN_LIB_DIR="$build/lib" ZQEKTGEN_BIN="$build/bin/zqektgen" \
  "$venv/bin/python" -m unittest discover -s . -v
