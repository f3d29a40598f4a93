#!/usr/bin/env bash
# Builds the library and the program (no tests), builds the sample project
# and shows what the program does with it. The project, the connect reports
# and the report pages stay in the folder the demo names at the end
# (ZQ_DEMO_DIR, else ./demo), to be tried further.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh demo
jobs=${ZQ_JOBS:-$(nproc)}
cmake --preset demo >/dev/null
cmake --build --preset demo -j "$jobs" --target zqektgen_tool zqhost
bin=build/demo/bin/zqektgen
out=${ZQ_DEMO_DIR:-$PWD/demo}
root="$out/projects"
mkdir -p "$root" "$out/pages"
# A command that answers "no" (an invalid name, a refused connection) exits
# 1; the demo goes on.
run() { echo; echo "\$ zqektgen $*"; "$bin" --projects "$root" "$@" || echo "(exit $?)"; }

"$bin" --projects "$root" build samples/plant.json
run stations
run instances FCS0101
run show FCS0101 FIC100
run label %Z011101 FCS0101
run gfnc FCS0101 FIC100.PV
run gfnc FCS0101 FIC100.MODE=AUT --use-check
run voxal-type FCS0101 0x1001 @MODE
run voxal-func FCS0101 RAMP
run check-name TGN_NAME FIC100
run check-name TGN_NAME "FIC 100"
run label %WB000116 FCS0101
run path GetFCSRefrencePath FCS0101

# Connections: the connect table the build made from the description's
# wiring; three requests checked without keeping anything, one refused (the
# %GS element of another station may not be written).
run connections FCS0101
run cnct FCS0101 CNCT FIC100 IN FT100 --dry-run
run cnct FCS0101 CNCT FIC100 OUT TIC101.SET --kind-only
run cnct FCS0101 COND ST01 C01 TIC101.MODE.AUT --dry-run
run cnct FCS0101 CNCT FIC100 OUT %GS00102
# A sheet run twice: the second run adds nothing. Then one connection
# removed (its opposite is unpaired again) and the table listed.
run connect FCS0101 samples/wiring.csv
run connect FCS0101 samples/wiring.csv --report "$out/wiring.json"
run disconnect FCS0101 CNCT TIC101 SET FIC100.OUT
run connections FCS0101
run graph FCS0101 --results "$out/wiring.json" --around FIC100 --format dot
run tuning FCS0101 FIC100 'SV=50.0,MV=12.5'
# A tuning set kept in the station's tuning data, shown by init and show; a
# set whose value does not convert writes nothing.
run tuning apply FCS0101 FIC-RUN --list samples/tuning-sets.txt
run tuning apply FCS0101 FIC-BAD --list samples/tuning-sets.txt
run init FCS0101 FIC100
run show FCS0101 FIC100
run pio %Z011101 FCS0101
run connect FCS0102 samples/wiring-fcs0102.csv --report "$out/wiring-fcs0102.json"
run graph FCS0102 --results "$out/wiring-fcs0102.json" --format dot
# The stations' report pages and loop drawings, for a browser.
pages="$out/pages"
run report FCS0101 --results "$out/wiring.json" --html "$pages/FCS0101.html"
run graph FCS0101 --results "$out/wiring.json" --loops "$pages/FCS0101-loops"
run report FCS0102 --results "$out/wiring-fcs0102.json" --html "$pages/FCS0102.html"
run graph FCS0102 --results "$out/wiring-fcs0102.json" --loops "$pages/FCS0102-loops"

# A change review: the sample changed (a block added, one connection moved,
# one initial value), built under a second name beside the first, and the
# changes between the two printed and written as a review page.
review="$out/review"
"$bin" --projects "$review" build samples/plant.json >/dev/null
python3 - samples/plant.json "$out/plant2.json" <<'PY'
import json, os, shutil, sys
desc = json.load(open(sys.argv[1]))
desc["project"] = "PLANT2"
for catalog in desc.get("catalogs", []):   # named relative to the description
    target = os.path.join(os.path.dirname(sys.argv[2]), catalog)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    shutil.copy(os.path.join(os.path.dirname(sys.argv[1]), catalog), target)
station = desc["stations"][0]
added = json.loads(json.dumps(station["instances"][0]))
added.update(name="FIC300", number=0x1068)
station["instances"].append(added)
fic = station["instances"][0]
if "type" in fic:   # an instance of a block type gives only what differs
    fic.setdefault("dataItems", []).append({"name": "SH", "initSource": "120.0"})
else:
    for item in fic["dataItems"]:
        if item["name"] == "SH":
            item["initSource"] = "120.0"
json.dump(desc, open(sys.argv[2], "w"), indent=1)
PY
"$bin" --projects "$review" build "$out/plant2.json" >/dev/null
sed 's/^CNCT,TIC101,OUT,%Z011101.PV/CNCT,TIC101,OUT,%Z011102.PV/' samples/wiring.csv >"$out/wiring2.csv"
"$bin" --projects "$review" --project PLANT1 connect FCS0101 samples/wiring.csv >/dev/null || true
"$bin" --projects "$review" --project PLANT2 connect FCS0101 "$out/wiring2.csv" >/dev/null || true
echo; echo "\$ zqektgen diff PLANT1 PLANT2 --html $pages/changes.html"
"$bin" --projects "$review" diff PLANT1 PLANT2 --html "$pages/changes.html" || echo "(exit $?: changes found)"

echo
echo "The project is in $root (zqektgen --projects $root ...),"
echo "the connect reports in $out, the report pages and loop drawings in $pages,"
echo "the two versions of the change review in $review, its page $pages/changes.html."
