#!/usr/bin/env bash
# Runs every benchmark program once, each job against its natural alternative
# in the same run, and writes the table of results to docs/performance.md.
#
#   scripts/bench.sh [REPETITIONS]     (default 3; the median of them is taken)
#
# The programs are built with the default preset first. A benchmark whose aim
# is not met is marked "NO" in the table; the script itself fails only when a
# program cannot run.
set -euo pipefail
cd "$(dirname "$0")/.."
reps="${1:-3}"
case "$reps" in ''|*[!0-9]*) echo "usage: scripts/bench.sh [REPETITIONS]" >&2; exit 2 ;; esac

cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" >/dev/null

bin=build/default/bin
benches=(build inst_queries record_reader name_check connect_add station_open versions)
out=docs/performance.md
log=$(mktemp)
trap 'rm -f "$log"' EXIT

cores=$(nproc)
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)
load=$(cut -d' ' -f1-3 /proc/loadavg)

for b in "${benches[@]}"; do
  echo "== bench_$b" >&2
  rc=0
  "$bin/bench_$b" --benchmark_repetitions="$reps" --benchmark_color=false >>"$log" || rc=$?
  # 3: an aim not met (the row says which); anything else: the program failed.
  if [ "$rc" -ne 0 ] && [ "$rc" -ne 3 ]; then
    echo "bench_$b failed (exit $rc)" >&2
    exit 1
  fi
done

{
  cat <<EOF
# Performance

What users wait for on large projects, each job measured against the natural
alternative **in the same run**, as a ratio. Written by \`scripts/bench.sh\`
(do not edit by hand); the programs are in \`bench/\`.

Machine: $cores cores ($cpu), load average at the start: $load.
Each figure is the median of $reps repetitions; the ratio is taken between
medians of the same run, so that a busy or slower machine moves both sides
alike. Absolute times vary from machine to machine; the ratios are what the
aims are set on.

| job | measured | natural alternative, same run | ratio | aim | met |
|---|---|---|---|---|---|
EOF
  sed -n 's/^RESULT //p' "$log"
  cat <<'EOF'

Rows without an aim are measured for scale or for a choice.

## What each row compares

- **`zqektgen build`**: the program itself (process start to exit, the
  project written), on a generated description of one station, against
  reading the same file and visiting every value with nlohmann's SAX reader.
  Peak memory is the program's peak resident set against the size of the
  project folder it writes. A build is durable: every file it wrote is
  synced to the disk before the project takes its name, so the time holds
  the disk's writing of the project too. At 1,000 instances the fixed costs of a build
  (starting the program, creating a dozen files and two stores) outweigh
  the parse of a small file, and the program's own few megabytes of code
  and libraries outweigh the project. A description of 4 MiB or more is
  read on the machine's cores.
- **Reader choice**: simdjson's on-demand reader visits the same values in
  about a third of the time of nlohmann's SAX reader, and reads each value
  in place (no document tree, no copy of a key that holds no escape), so
  the description reader is written over it.
- **Plant**: 16 stations of 10,000 instances; a scan of the description
  finds the stations, each is read on a thread of its own as the scan goes
  on, and they are written one writer per station. The speed-up compares
  `ZQ_BUILD_JOBS=8` with `ZQ_BUILD_JOBS=1` in the same run; the bytes
  written are the same either way (tests/tool/plant_test.cpp). Reading the
  file, the scan and the project-wide files stay on one thread, the
  threads share the kernel's page allocation and file writes, and the
  durable commit waits for the disk to take some 800 MB: these bound the
  speed-up (without the syncing, the same build reached 4.9x on this
  machine), most of all on a machine that other work keeps busy.
- **`IEdalInstInf`**: every instance asked once per round in a random order
  (so that the station does not sit in the cache), against
  `std::unordered_map<std::string, ...>::find` on the same keys in the same
  order.
- **`K_GetRecordToAlloc`**: a 50 MB tuning list read record by record,
  against finding each line with memchr and handing out a heap copy of it
  (the same work done plainly). The record is copied once, straight from
  the text; what remains over the alternative is the search for four stop
  bytes (a record ends at an unescaped `;`, and drops line ends) where
  memchr looks for one.
- **`EdalEngItemCheck`**: the names of the sample project with the name
  types of their fields, each copied into a buffer first as a caller would,
  against the exact-length copy alone.
- **Registration**: 100,000 `ConnectTblAdd` calls inside one store scope
  (`Begin`/`Commit`), against the same rows inserted by a prepared statement
  of one's own into the same table of a store made the same way, in one
  transaction.
- **Station open**: `IEdalInstOpen` of a 10,000-instance station from its
  file (read, validated, indexed), against malloc and fread of that file.
EOF
} >"$out"
echo "wrote $out" >&2
