#!/usr/bin/env bash
# Checks that includes follow the layers: tools -> libzqektgen -> sibling
# services -> platform, and inside the library the subsystem folders include
# only what their subsystems build on. Fails, naming the include, otherwise.
# With a build folder (bash scripts/check-layers.sh build/default) the
# library's objects are checked the same way at link level: every symbol a
# folder uses must be defined in the folder itself, in common/, or in a
# folder it builds on, so a call against the layers fails like an include.
#
# An include is taken by its first path part: <zqeeda/...> is the libzqeeda
# interface, "inst/..." the library's inst/ folder, a plain "x.h" the
# including file's own folder. Standard and third-party headers pass.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-}

# The interfaces each library may include: its own and those below it.
declare -A below=(
  [platform]="zqplatform"
  [libzqccommon]="zqplatform zqccommon"
  [libzqecommon]="zqplatform zqccommon zqecommon"
  [libzqeeda]="zqplatform zqccommon zqecommon zqeeda"
  [libzqekteda]="zqplatform zqccommon zqecommon zqeeda zqekteda"
  [libzqektgen]="zqplatform zqccommon zqecommon zqeeda zqekteda zqektgen"
  [tools]="zqplatform zqccommon zqecommon zqeeda zqekteda zqektgen"
)
interfaces="zqplatform zqccommon zqecommon zqeeda zqekteda zqektgen"

# The library's folders and the folders each may include besides itself,
# common/ and the public headers (include/zqektgen): the subsystems its Parts
# build on. sibling/ holds the declarations of the sibling services; common/
# is the bottom layer and includes no subsystem.
declare -A builds_on=(
  [common]="sibling"
  [sibling]=""
  [include]=""
  [frame]="sibling"
  [inst]="frame sibling"
  [cnct]="frame inst check sibling"
  [connection]="frame inst cnct ref check sibling"
  [ref]="frame inst cnct check sibling"
  [tuning]="frame inst text sibling"
  [text]="frame sibling"
  [check]="inst"
  [seq]="frame inst cnct ref check path sibling"
  [path]="sibling"
  [classes]="sibling"
)

has() { [[ " $1 " == *" $2 "* ]]; }

status=0
fail() {
  echo "check-layers: $1" >&2
  status=1
}

# file:line:target for every include under a folder.
includes() {
  grep -rnE --include='*.h' --include='*.cpp' --include='*.inc' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$1" |
    sed -E 's/^([^:]+:[0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^">]+)[">].*/\1:\2/'
}

declare -A edges=()
for top in platform libzqccommon libzqecommon libzqeeda libzqekteda libzqektgen tools; do
  dir=LdCommon/$top
  [ "$top" = tools ] && dir=tools
  while IFS=: read -r file line target; do
    first=${target%%/*}
    [ "$first" = "$target" ] && first=""
    if [ -n "$first" ] && has "$interfaces" "$first"; then
      has "${below[$top]}" "$first" || fail "$file:$line includes <$target>, above $top"
      continue
    fi
    # The program and the scripting host read instance records with the
    # library's record accessors: of the library's folders, common/ alone.
    if [ "$top" = tools ]; then
      if [ -n "$first" ] && [ -n "${builds_on[$first]+x}" ] && [ "$first" != common ]; then
        fail "$file:$line includes \"$target\": tools reach the library through its interface and common/ only"
      fi
      continue
    fi
    [ "$top" = libzqektgen ] || continue
    # Inside the library: the including file's folder and the included one.
    rel=${file#LdCommon/libzqektgen/}
    from=${rel%%/*}
    [ -n "${builds_on[$from]+x}" ] || { fail "$file: folder $from has no place in the layers"; continue; }
    to=$from
    if [ -n "$first" ] && [ -n "${builds_on[$first]+x}" ]; then to=$first
    elif [ -n "$first" ] && [ -d "LdCommon/libzqektgen/$first" ]; then to=$first
    fi
    [ "$to" = "$from" ] && continue
    [ "$to" = common ] && continue
    if [ "$from" = common ] && [ "$to" != sibling ]; then
      fail "$file:$line includes \"$target\": common/ builds on no subsystem"
    elif [ "$from" = include ]; then
      fail "$file:$line includes \"$target\": a public header includes a library folder"
    elif ! has "${builds_on[$from]}" "$to"; then
      fail "$file:$line includes \"$target\": $from/ does not build on $to/"
    else
      edges[$from>$to]=1
    fi
  done < <(includes "$dir")
done

# Two folders may not include each other, whatever their Parts allow.
for e in "${!edges[@]}"; do
  from=${e%%>*} to=${e#*>}
  [ -n "${edges[$to>$from]+x}" ] && [[ "$from" < "$to" ]] && fail "$from/ and $to/ include each other"
done

# Link level: the library's objects, by the folder of their source.
symbols_checked=0
if [ -n "$build" ]; then
  objdir=$build/LdCommon/CMakeFiles/zqektgen_objects.dir/libzqektgen
  if [ ! -d "$objdir" ]; then
    fail "$objdir: the library's objects are not built"
  else
    folder_of() { local rel=${1#"$objdir"/}; echo "${rel%%/*}"; }
    # Objects of sources that still exist (a moved file leaves its old one).
    objects() {
      find "$objdir" -name '*.o' | while read -r o; do
        local rel=${o#"$objdir"/}
        [ -f "LdCommon/libzqektgen/${rel%.o}" ] && echo "$o"
      done
    }
    # The exported names are the library's interface, open to every folder
    # as the public headers are.
    declare -A exported=()
    while read -r name; do exported[$name]=1; done < <(awk '!/^[[:space:]]*(#|$)/ {print $1}' LdCommon/exports/libzqektgen.syms)
    # Where each symbol is defined: strong definitions only (inline
    # functions and template instances are weak in every user).
    declare -A home=()
    while read -r folder name; do home[$name]=$folder; done < <(
      objects | while read -r o; do
        nm -P -g --defined-only "$o" | awk -v f="$(folder_of "$o")" '$2 ~ /^[TDBRS]$/ {print f, $1}'
      done)
    while read -r o; do
      from=$(folder_of "$o")
      while read -r name; do
        to=${home[$name]:-}
        [ -z "$to" ] || [ "$to" = "$from" ] || [ "$to" = common ] || [ -n "${exported[$name]:-}" ] && continue
        if [ "$from" = common ] && [ "$to" != sibling ]; then
          fail "${o#"$objdir"/}: uses $(echo "$name" | c++filt) of $to/: common/ builds on no subsystem"
        elif ! has "${builds_on[$from]:-}" "$to"; then
          fail "${o#"$objdir"/}: uses $(echo "$name" | c++filt) of $to/: $from/ does not build on $to/"
        fi
      done < <(nm -P -u "$o" | awk '{print $1}')
    done < <(objects)
    symbols_checked=1
  fi
fi

if [ $status -eq 0 ]; then
  if [ $symbols_checked -eq 1 ]; then
    echo "check-layers: every include and every call of the library follows the layers"
  else
    echo "check-layers: every include follows the layers (give a build folder to check calls too)"
  fi
fi
exit $status
