#!/usr/bin/env bash
# Installs a built tree into a scratch prefix and builds a small program
# against it twice, through find_package(zqektgen) and through pkg-config,
# then runs both.
#
#   scripts/install-check.sh [builddir]        (build/default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

cmake -S cmake/consumer -B "$scratch/cmake" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$scratch/cmake" >/dev/null
"$scratch/cmake/consumer"

pc=$(dirname "$(find "$prefix" -name zqektgen.pc | head -1)")
flags=$(PKG_CONFIG_PATH="$pc" pkg-config --cflags --libs zqektgen)
# shellcheck disable=SC2086
g++ -std=c++17 cmake/consumer/consumer.cpp -o "$scratch/pkgconfig-consumer" $flags
"$scratch/pkgconfig-consumer"
echo "install-check: the installed library builds and runs with find_package and pkg-config"
