#!/usr/bin/env bash
# Runs every fuzz target of the fuzz preset for a few seconds on its seeds
# (fuzz/seeds/<name>/), on a scratch copy so that the seeds stay as checked in.
#
#   scripts/fuzz.sh [seconds]        (5 unless given)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-5}
bin=build/fuzz/bin
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
for target in "$bin"/fuzz_*; do
  name=$(basename "$target")
  name=${name#fuzz_}
  corpus="$scratch/$name"
  mkdir -p "$corpus"
  [ -d "fuzz/seeds/$name" ] && cp -r "fuzz/seeds/$name/." "$corpus/"
  if "$target" -max_total_time="$seconds" -seed=1 -artifact_prefix="$scratch/$name-" "$corpus" \
       >"$scratch/$name.log" 2>&1; then
    echo "fuzz: $name: $(grep -Eo '#[0-9]+' "$scratch/$name.log" | tail -1 | tr -d '#') runs, no fault"
  else
    echo "fuzz: $name failed:" >&2
    tail -40 "$scratch/$name.log" >&2
    status=1
  fi
done
exit $status
