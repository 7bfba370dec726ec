#!/usr/bin/env bash
# The shell completion of fylo-cli against the program itself: bash offers every command and
# every option that fylo-cli's own help names, the values of the options with a fixed set, and
# the right kind of file for each operand; the zsh file is read by zsh without an error.
# Usage: check-completion.sh FYLO_CLI BASH_COMPLETION ZSH_COMPLETION
set -uo pipefail
cli="$(realpath "$1")"
bash_file="$(realpath "$2")"
zsh_file="$(realpath "$3")"
fail=0
problem() { echo "FAIL: $*"; fail=1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
touch a.fya b.fye c.txt
mkdir sub

# shellcheck source=/dev/null
source "$bash_file"
# The completions of the line's last word, sorted, one a line.
complete_line() {
  COMP_WORDS=(fylo-cli "$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _fylo_cli 2>/dev/null
  printf '%s\n' "${COMPREPLY[@]}" | sort
}
# expect WORDS... : WANTED...: the completions are exactly the wanted ones.
expect() {
  local words=() wanted=()
  while [ "$1" != ":" ]; do words+=("$1"); shift; done
  shift
  wanted=("$@")
  local got want
  got="$(complete_line "${words[@]}")"
  want="$(printf '%s\n' "${wanted[@]}" | sort)"
  [ "$got" = "$want" ] || problem "fylo-cli ${words[*]}<TAB> gives [$(echo $got)], not [$(echo $want)]"
}

# Every command of the overview, and every option each command's usage names, with its values.
commands="$("$cli" --help | sed -n '/^Commands:/,/^$/p' | awk 'NF > 1 {print $1}')"
[ -n "$commands" ] || problem "no commands in fylo-cli --help"
offered="$(complete_line '')"
for c in $commands; do
  grep -qx "$c" <<<"$offered" || problem "the command $c is not offered"
  usage="$("$cli" "$c" --help | sed '/^$/q')"
  options="$(complete_line "$c" --)"
  for o in $(grep -oE -- '--[a-z-]+' <<<"$usage" | sort -u); do
    grep -qx -- "$o" <<<"$options" || problem "fylo-cli $c: the option $o is not offered"
  done
  while read -r option values; do
    [ -n "$option" ] || continue
    # shellcheck disable=SC2086
    expect "$c" a.fya "$option" '' : ${values//|/ }
  done < <(grep -oE -- '--[a-z-]+ [a-z-]+(\|[a-z-]+)+' <<<"$usage" | sort -u)
done

# The operands: catalogs, folders, actions, standard input.
expect list '' : a.fya b.fye sub
expect list --order group '' : a.fya b.fye sub
expect list --format = c : csv
expect check a.fya '' : a.fya b.fye sub
expect groups a.fya '' : add change delete
expect scan a.fya '' : sub
expect scan a.fya --group D01 '' : sub
expect add a.fya '' : -
expect find a.fya --match s : substring
expect convert a.fya '' : a.fya b.fye sub
expect list -- '' : a.fya b.fye sub

if command -v zsh >/dev/null; then
  zsh -n "$zsh_file" || problem "zsh cannot read $zsh_file"
  for c in $commands; do
    grep -q "^  '$c:" "$zsh_file" || problem "the zsh completion lacks the command $c"
  done
else
  echo "zsh not installed: its completion file is not read"
fi
[ "$fail" -eq 0 ] && echo "completion offers every command and option"
exit "$fail"
