#!/usr/bin/env bash
# What a connect report costs: connect of a generated sheet of N rows (a
# mix of accepted, refused and malformed rows) on the sample project, without
# a report and with a JSON and a CSV report, each its wall time and peak
# memory (/usr/bin/time) and the ratio to the run without a report.
#
#   scripts/connect-report-cost.sh [ROWS...]     (default: 100000 1000000)
set -euo pipefail
cd "$(dirname "$0")/.."
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (the time package)" >&2; exit 2; }
tool=${ZQ_TOOL:-build/default/bin/zqektgen}
[ -x "$tool" ] || { echo "build the default preset first ($tool)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rows=("$@")
[ ${#rows[@]} -gt 0 ] || rows=(100000 1000000)

# One run: "seconds kilobytes" of a fresh copy of the built project.
measure() {
  rm -rf "$work/p"
  cp -a "$work/built" "$work/p"
  /usr/bin/time -f "%e %M" -o "$work/t" "$tool" --projects "$work/p" connect FCS0101 "$@" >/dev/null || true
  tail -n 1 "$work/t"
}

"$tool" --projects "$work/built" build samples/plant.json >/dev/null
printf '%-9s %-8s %9s %11s %7s %7s\n' rows report seconds "peak KB" time× memory×
for n in "${rows[@]}"; do
  awk -v n="$n" 'BEGIN {
    print "type,own,own_item,target"
    split("CNCT,FIC100,IN,FT100|CNCT,FIC100,OUT,TIC101.SET|CNCT,FIC100,IN,NOSUCH|CNCT,FIC100,OUT", p, "|")
    for (i = 0; i < n; i++) print p[i % 4 + 1]
  }' >"$work/sheet.csv"
  read -r base_s base_kb < <(measure "$work/sheet.csv")
  printf '%-9s %-8s %9s %11s %7s %7s\n' "$n" none "$base_s" "$base_kb" 1.00 1.00
  for kind in json csv; do
    read -r s kb < <(measure "$work/sheet.csv" --report "$work/r.$kind")
    printf '%-9s %-8s %9s %11s %7.2f %7.2f\n' "$n" "$kind" "$s" "$kb" \
      "$(echo "$s / $base_s" | bc -l)" "$(echo "$kb / $base_kb" | bc -l)"
  done
done
