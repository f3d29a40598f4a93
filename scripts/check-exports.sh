#!/usr/bin/env bash
# Compares what each shipped library exports with its checked-in export list,
# LdCommon/exports/lib<name>.syms, and fails on any difference, so that a
# name can neither vanish from a library nor leak out of it:
#  - `nm -D` of the built library must equal the list;
#  - the names its objects mark for export (default visibility, the standard
#    library's template instances aside) must equal the list too, so that a
#    function declared for export but missing from the list is caught
#    although the linker hides it.
#
#   scripts/check-exports.sh [--update] [builddir]     (builddir: build/default)
#
# A list holds one symbol a line, as `nm -D` prints it (C++ names mangled),
# with its readable form after a '#'. The same list is the linker's version
# script. To export a new function, add its name to its library's list (a C
# function's line is just its name) and build; or build and run --update,
# which rewrites every list from the names the objects mark for export.
set -euo pipefail
cd "$(dirname "$0")/.."
update=0
if [ "${1:-}" = "--update" ]; then update=1; shift; fi
build=${1:-build/default}

# Instances of the standard library's templates, which every user makes its own.
stdlib='^_Z(N|NK|T[ISV]|ZN|ZNK)?St|^_ZSt|^_ZN9__gnu_cxx'

# The names a library defines and exports, sorted.
exported() {
  nm -D --defined-only --format=posix "$1" | awk '{print $1}' | LC_ALL=C sort -u
}
# The names the library's objects define with default visibility.
marked() {
  find "$@" -name '*.o' -print0 | xargs -0 readelf -sW |
    awk '$5 != "LOCAL" && $6 == "DEFAULT" && $7 != "UND" &&
         ($4 == "FUNC" || $4 == "OBJECT" || $4 == "TLS" || $4 == "IFUNC") {print $8}' |
    grep -vE "$stdlib" | LC_ALL=C sort -u
}
# The names of a list: the first word of each line that is not a comment.
listed() {
  awk '!/^[[:space:]]*(#|$)/ {print $1}' "$1" | LC_ALL=C sort -u
}
# Differences of two sorted name lists, readable; nonzero when there are any.
compare() {
  local what=$1 diff_out
  shift
  if ! diff_out=$(diff <(listed "$list") <("$@")); then
    echo "check-exports: $base: $what differ from $list" >&2
    echo "$diff_out" | awk -v w="$what" '/^</ {print "  listed, not in the " w ": " $2}
                                         /^>/ {print "  in the " w ", not listed: " $2}' | c++filt >&2
    return 1
  fi
}

status=0
for list in LdCommon/exports/lib*.syms; do
  base=$(basename "$list" .syms)
  lib="$build/lib/$base.so"
  # The objects' folders: those a "# objects:" line of the list names (in
  # the build folder), else the library's object library.
  dirs=$(sed -n 's/^# objects: *//p' "$list")
  [ -n "$dirs" ] || dirs="LdCommon/CMakeFiles/${base#lib}_objects.dir"
  objects=()
  for d in $dirs; do objects+=("$build/$d"); done
  missing=0
  for d in "${objects[@]}"; do [ -d "$d" ] || missing=1; done
  if { [ ! -f "$lib" ] && [ $update -eq 0 ]; } || [ $missing -eq 1 ]; then
    echo "check-exports: $lib or its objects are not built" >&2
    status=1
    continue
  fi
  if [ $update -eq 1 ]; then
    {
      sed -n '/^#/p' "$list"
      marked "${objects[@]}" | while read -r name; do
        readable=$(echo "$name" | c++filt)
        if [ "$readable" = "$name" ]; then echo "$name"; else echo "$name  # $readable"; fi
      done
    } > "$list.new"
    mv "$list.new" "$list"
    echo "check-exports: $list rewritten; build again and check"
    continue
  fi
  compare "library's dynamic symbols" exported "$lib" || status=1
  compare "names its objects export" marked "${objects[@]}" || status=1
done
if [ $status -eq 0 ] && [ $update -eq 0 ]; then
  echo "check-exports: every library exports exactly its list"
fi
exit $status
