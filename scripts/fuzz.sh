#!/usr/bin/env bash
# Runs every libFuzzer target (or the ones named) for SECONDS each on its
# corpus: the seeds of fuzz/seeds/<target>/ and what earlier runs found in
# build/fuzz/corpus/<target>/, with the target's dictionary when it has one.
# ZQ_FUZZ_JOBS targets run side by side (default 1). Prints per target the
# runs and the coverage reached; exits 1 when any target finds a fault (its
# input is kept under build/fuzz/artifacts/).
#
#   scripts/fuzz.sh SECONDS [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: scripts/fuzz.sh SECONDS [TARGET...]}
shift
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${ZQ_JOBS:-6}" >/dev/null

bin=build/fuzz/bin
mkdir -p build/fuzz/corpus build/fuzz/artifacts build/fuzz/logs
if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for t in "$bin"/fuzz_*; do targets+=("${t#"$bin"/fuzz_}"); done
fi

dictionary() {
  case "$1" in
    image_file | image_reader) echo fuzz/dict/station_image.dict ;;
    *) [ -f "fuzz/dict/$1.dict" ] && echo "fuzz/dict/$1.dict" || true ;;
  esac
}

run_one() {
  local name=$1 work=build/fuzz/corpus/$1 log=build/fuzz/logs/$1.log
  local args=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -print_final_stats=1
              -artifact_prefix="build/fuzz/artifacts/$name-")
  local dict
  dict=$(dictionary "$name")
  [ -n "$dict" ] && args+=(-dict="$dict")
  mkdir -p "$work"
  local corpora=("$work")
  [ -d "fuzz/seeds/$name" ] && corpora+=("fuzz/seeds/$name")
  if "$bin/fuzz_$name" "${args[@]}" "${corpora[@]}" >"$log" 2>&1; then
    local runs cov
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
    printf '%-20s ok      %12s runs  cov %s\n' "$name" "${runs:-?}" "${cov:-?}"
  else
    printf '%-20s FAILED  see %s\n' "$name" "$log"
    grep -m 5 -E 'ERROR|SUMMARY|runtime error|deadly signal' "$log" | sed 's/^/    /' || true
    return 1
  fi
}

jobs=${ZQ_FUZZ_JOBS:-1}
failed=0
running=0
for name in "${targets[@]}"; do
  if [ ! -x "$bin/fuzz_$name" ]; then
    echo "no fuzz target $name" >&2
    exit 2
  fi
  run_one "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
