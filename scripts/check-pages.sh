#!/usr/bin/env bash
# Installs a built tree into a scratch prefix and checks the program's pages
# there: the man page renders without a warning, the bash completion loads
# and completes commands and options, the zsh completion loads.
#
#   scripts/check-pages.sh [builddir]        (build/default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "check-pages: $*" >&2; exit 1; }

page="$prefix/share/man/man1/zqektgen.1"
[ -f "$page" ] || fail "no man page at $page"
out=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || fail "man -l failed: $out"
[ -z "$out" ] || fail "the man page renders with warnings: $out"
MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q "EXIT STATUS" || fail "the man page has no EXIT STATUS"

bashfile="$prefix/share/bash-completion/completions/zqektgen"
[ -f "$bashfile" ] || fail "no bash completion at $bashfile"
offers() {   # WANTED WORDS...: the completion of the last word offers WANTED
  local wanted=$1
  shift
  local got
  got=$(bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _zqektgen; echo "${COMPREPLY[*]}"' \
    _ "$bashfile" "$@")
  [[ " $got " == *" $wanted "* ]] || fail "bash completes '$*' as '$got', without $wanted"
}
offers connect zqektgen con
offers connections zqektgen con
offers --dry-run zqektgen cnct FCS0101 --d
offers --dir zqektgen cnct FCS0101 --d
offers --json zqektgen --j
offers show zqektgen help sh

zshfile="$prefix/share/zsh/site-functions/_zqektgen"
[ -f "$zshfile" ] || fail "no zsh completion at $zshfile"
zsh -n "$zshfile" || fail "the zsh completion does not parse"
zsh -fc 'fpath=("$1" $fpath); autoload -Uz compinit; compinit -u -d "$2/zcompdump"; [[ $_comps[zqektgen] == _zqektgen ]]' \
  _ "$(dirname "$zshfile")" "$scratch" || fail "zsh does not load the completion for zqektgen"
echo "check-pages: the man page renders, the bash and zsh completions load"
