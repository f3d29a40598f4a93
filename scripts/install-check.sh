#!/usr/bin/env bash
# Installs a built tree into a scratch prefix and builds small programs
# against it as users would: through find_package(zqektgen) (the library and
# zqektgen::zqhost) and through pkg-config (zqektgen and zqhost), a C++ and a
# C program, both with string literals under -Wwrite-strings -Werror; then
# runs them. Also checks the installed layout: headers as
# include/zqektgen/*.h with the siblings' folders beside them, pkg-config
# files without a run path or a static-linking line.
#
#   scripts/install-check.sh [builddir]        (build/default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "install-check: $*" >&2; exit 1; }

for h in zqektgen/zqektgen.h zqektgen/version.h zqektgen/check.h zqplatform/export.h zqeeda/zqeeda_ref.h zqhost/zqhost.h; do
  [ -f "$prefix/include/$h" ] || fail "include/$h is not installed"
done
[ ! -e "$prefix/include/zqektgen/zqektgen/frame.h" ] || fail "headers are installed one folder too deep"

pcdir=$(dirname "$(find "$prefix" -name zqektgen.pc | head -1)")
for pc in "$pcdir"/zqektgen.pc "$pcdir"/zqhost.pc; do
  [ -f "$pc" ] || fail "$(basename "$pc") is not installed"
  ! grep -q -- '-rpath' "$pc" || fail "$(basename "$pc") bakes in a run path"
  ! grep -qE '^(Libs|Requires)\.private' "$pc" || fail "$(basename "$pc") offers static linking without a static library"
done

# The libraries are found at run time through the loader's path: nothing
# installed names the prefix.
export LD_LIBRARY_PATH="$(dirname "$pcdir")"
strict=(-Wall -Wextra -Wwrite-strings -Werror)

cmake -S cmake/consumer -B "$scratch/cmake" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_FLAGS="${strict[*]}" -DCMAKE_C_FLAGS="${strict[*]}" >/dev/null
cmake --build "$scratch/cmake" >/dev/null
"$scratch/cmake/consumer"
"$scratch/cmake/c_consumer"

flags=$(PKG_CONFIG_PATH="$pcdir" pkg-config --cflags --libs zqhost)
# shellcheck disable=SC2086
g++ -std=c++17 "${strict[@]}" cmake/consumer/consumer.cpp -o "$scratch/pkgconfig-consumer" $flags
# shellcheck disable=SC2086
gcc -std=c99 "${strict[@]}" cmake/consumer/c_consumer.c -o "$scratch/pkgconfig-c-consumer" $flags
"$scratch/pkgconfig-consumer"
"$scratch/pkgconfig-c-consumer"
echo "install-check: the installed libraries build and run with find_package and pkg-config, from C++ and C"
