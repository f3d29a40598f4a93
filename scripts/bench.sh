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
# Every benchmark program there is: one per source file of bench/.
benches=()
for src in bench/*.cpp; do
  b=$(basename "$src" .cpp)
  benches+=("$b")
done
out=docs/performance.md
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# The CPUs this run may use (nproc honours the CPU set it is given).
cores=$(nproc)
all=$(nproc --all)
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)
load=$(cut -d' ' -f1-3 /proc/loadavg)

for b in "${benches[@]}"; do
  echo "== bench_$b" >&2
  rc=0
  echo "## bench_$b" >>"$log"
  "$bin/bench_$b" --benchmark_repetitions="$reps" --benchmark_color=false >>"$log" || rc=$?
  # 3: an aim not met (the row says which); anything else: the program failed.
  if [ "$rc" -ne 0 ] && [ "$rc" -ne 3 ]; then
    echo "bench_$b failed (exit $rc)" >&2
    exit 1
  fi
done
# Drawings and report pages of generated stations, through the program and
# headless chromium.
echo "== pages" >&2
rc=0
echo "## pages" >>"$log"
python3 scripts/bench-pages.py "$bin" "$reps" >>"$log" || rc=$?
if [ "$rc" -ne 0 ] && [ "$rc" -ne 3 ]; then
  echo "scripts/bench-pages.py failed (exit $rc)" >&2
  exit 1
fi
loadEnd=$(cut -d' ' -f1-3 /proc/loadavg)

{
  cat <<EOF
# Performance

What users wait for on large projects, each job measured against the natural
alternative **in the same run**, as a ratio. Written by \`scripts/bench.sh\`
(do not edit by hand); the programs are in \`bench/\`.

Machine: $cores of $all cores usable ($cpu); load average at the start:
$load, at the end: $loadEnd (other work on the machine moves both sides of
a ratio alike).
Each figure is the median of $reps repetitions; the ratio is taken between
medians of the same run, so that a busy or slower machine moves both sides
alike. Absolute times vary from machine to machine; the ratios are what the
aims are set on.

| job | measured | natural alternative, same run | ratio | aim | met |
|---|---|---|---|---|---|
EOF
  # Each program's rows, under the program's name.
  awk '/^## / { name = substr($0, 4); next }
       /^RESULT / { if (name != shown) { printf "| **%s** | | | | | |\n", name; shown = name }
                    sub(/^RESULT /, ""); print }' "$log"
  cat <<'EOF'

Rows without an aim are measured for scale or for a choice.

## What each row compares

- **`zqektgen build`**: the program itself (process start to exit, the
  project written), on a generated description with every instance written
  out in full (so that the reader's side walks every value the build reads,
  not a block type named once; the plants name their block type), thread
  for thread against the fastest reader of the same file: on one thread (`ZQ_BUILD_JOBS=1`)
  against simdjson's on-demand walk of the file on one thread, and on 8
  threads (or the CPUs the run may use, if fewer) against the floor of
  writing and syncing the files that build writes, held in memory, on as
  many threads (`bench/write_floor.h`: each file synced by its writer, then
  every folder). Peak memory is the program's peak resident set against
  the size of the project folder it writes. A build is durable: every file
  it wrote is synced to the disk before the project takes its name, so the
  time holds the disk's writing of the project too. At 1,000 instances the
  fixed costs of a build (starting the program, creating a dozen files and
  two stores) outweigh the parse of a small file.
- **Reader choice**: simdjson's on-demand reader visits the same values in
  a fraction of the time of nlohmann's SAX reader, and reads each value in
  place, so the description reader is written over it.
- **Plants**: 16 stations of 10,000 instances, and one station of 50,000
  beside 15 of 1,000; the speed-up compares 8 threads with 1 in the same
  run, and the bytes written are the same either way
  (tests/tool/plant_test.cpp). Each station is read on a thread of its own
  as the scan of the description finds it, a station larger than its share
  of the threads with its instance lists read on several, and each is
  written and its files synced by a writer of its own on the thread that
  read it, as soon as it is read; its model (some 8 KiB per instance) is
  released then, so a plant holds about one station per thread, and the
  commit syncs only the folders. The 16 stations are also walked by
  simdjson on 1 and on 8 threads, and their files written and synced on 8,
  for the floors a plant's build stands on. One large station's model is
  still held whole until its image is written: it bounds the peak memory
  of the 50,000-instance build.
- **Drawings and pages** (`scripts/bench-pages.py`): stations generated by
  `tests/browser/generated_station.py`, blocks in loops of four. `graph
  --loops` lays out every loop of 1,000 blocks and 8,000 connections; `report
  --html` writes the whole page of 300 and of 5,000 blocks with its loop
  drawings. Both are set against listing the same connect table as JSON,
  which reads what they read without laying anything out. Chromium's time
  runs from its start to the screenshot of the 5,000-block page (loaded,
  laid out and painted at 1920 x 1080), against a plain page of paragraphs
  of the same size, after a first start has filled the browser's profile.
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
  transaction. The durable commit's cost: the same inserts with the
  connection's `synchronous` setting FULL against NORMAL, in one
  transaction and one row per transaction.
- **Connection kind**: `IEdalInstGetCnctKind` on stations of 1,000,
  10,000 and 50,000 blocks, 100,000 requests of the usual mix whose targets
  are drawn from the whole station, out of a store scope and inside one; the
  alternative column is the store's tag query with a transaction each, the
  cost of a lookup without the connection's tag index.
- **`connect` batch**: the requests of the same mix on the 50,000-block
  station analysed and registered as `connect` runs a sheet (one
  transaction, a nested scope per request), against bare inserts of the
  same rows; the time per request of the batch has an aim of its own.
- **`connect` report**: the program on a sheet of 100,000 rows, with a
  JSON report and without one (time and peak memory), each on a freshly
  built project.
- **`graph`**: the program drawing a station of 1,000 blocks with 8,000
  registered connections in ten loops of 100 blocks (per-loop pictures,
  laid out with less effort as each is dense), against printing the
  drawings' source alone.
- **Station open**: `IEdalInstOpen` of a 10,000-instance station from its
  file (read, validated, indexed), against the same read into the same
  kind of memory: malloc, large pages asked for, fread.
- **Character stepping**: `zqCharNext` over a megabyte of mixed text
  against an out-of-line call per byte.
EOF
} >"$out"
echo "wrote $out" >&2
