#!/usr/bin/env bash
# Builds and runs every test: the default, asan and clang (warnings as errors)
# presets; the export lists, the include layers and the installed package are
# checked on the default build; the sources keep the project's style
# (.clang-format); the fuzz targets run a few seconds each.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
jobs=${ZQ_JOBS:-$(nproc)}
git ls-files '*.cpp' '*.h' '*.c' '*.inc' | xargs clang-format --dry-run -Werror
for preset in default asan clang; do
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
bash scripts/check-exports.sh build/default
bash scripts/check-layers.sh build/default
bash scripts/install-check.sh build/default
cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
bash scripts/fuzz.sh 5
