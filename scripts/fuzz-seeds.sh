#!/usr/bin/env bash
# Writes the fuzz targets' seed corpora (fuzz/seeds/<target>/) from the
# sample project: builds it with the default preset's zqektgen and takes its
# files as they are, with the selector bytes the targets expect in front.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default -j "${ZQ_JOBS:-6}" --target zqektgen_tool >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/default/bin/zqektgen --projects "$work" build samples/plant.json >/dev/null
p="$work/PLANT1"
c=fuzz/seeds
# The seeds written here are overwritten; seeds kept by hand beside them stay.
mkdir -p "$c"/{table_files,station_config,station_constants,store_file,edi_file,image_file,image_reader,status_change,description,tuning_data_file,version_files}

seed() {   # seed TARGET NAME PREFIX-BYTES FILE
  { printf "$3"; cat "$4"; } >"$c/$1/$2"
}
seed table_files status '\x00' "$p/SYSTEM/status.tbl"
seed table_files checkmethod '\x01' "$p/SYSTEM/checkmethod.tbl"
seed table_files otherinst '\x02' "$p/SYSTEM/otherinst.tbl"
for s in FCS0101 FCS0102; do
  seed station_config "$s" '' "$p/FCS/$s/stnconf.bin"
  seed station_constants "$s" '' "$p/FCS/$s/stnconst.bin"
  seed store_file "$s" '\x00' "$p/FCS/$s/reference.db"
  seed image_file "$s" '' "$p/FCS/$s/instance.zqsi"
  seed image_reader "$s" '' "$p/FCS/$s/instance.zqsi"
  seed tuning_data_file "$s" '' "$p/FCS/$s/tuning.dat"
  seed status_change "$s-mode" '\x01MODE\0\0\0\0' "$p/FCS/$s/stschange.bin"
  seed version_files "$s-image" '\x00' "$p/FCS/$s/instance.zqsi"
  seed version_files "$s-stschange" '\x01' "$p/FCS/$s/stschange.bin"
done
seed store_file engref '\x01' "$p/SYSTEM/engref.db"
seed version_files voxal-ramp '\x02' "$p/FCS/FCS0101/seqlib/voxalfunc/obj/RAMP"
cp samples/plant.json "$c/description/plant.json"
# Read from memory, a description has no folder for catalogs: the same
# sample with its block types written in.
python3 - "$c/description/plant-types-inline.json" <<'PY'
import json, sys
d = json.load(open('samples/plant.json'))
d.pop('catalogs')
d['blockTypes'] = json.load(open('samples/blocktypes.json'))['blockTypes']
json.dump(d, open(sys.argv[1], 'w'))
PY
# Design information: field 3 of FB:PID (the lengths of the keys before them).
printf '\x03\x02FB\x03PID# plant design information\nFB:PID:LOOP1:ABC;\nFB:PVI:\\:x:y;X:Y:1;\r\n\tFB:A:tab;\n' \
  >"$c/edi_file/records"
echo "seeds written to $c"
