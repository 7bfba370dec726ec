#!/usr/bin/env bash
# The program's command line from outside: --help, --version and a wrong line are answered without
# a display (the xcb platform with no DISPLAY would abort a program that opened one), a wrong line
# with status 2 and the usage, and a version that cannot be written is no success.
# Usage: check-command-line.sh FYLO_EXECUTABLE VERSION
set -uo pipefail
fylo="$1"
version="$2"
fail=0
out="$(mktemp)" err="$(mktemp)"
trap 'rm -f "$out" "$err"' EXIT

# args | platform | expected exit code | text expected on stdout (or stderr for a refusal)
while IFS='|' read -r args platform rc text; do
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM="$platform" "$fylo" $args >"$out" 2>"$err" </dev/null
  got=$?
  stream="$out"
  [ "$rc" -ne 0 ] && stream="$err"
  if [ "$got" -ne "$rc" ]; then
    echo "FAIL: fylo $args exited $got, not $rc: $(cat "$err")"
    fail=1
  elif ! grep -qF -- "$text" "$stream"; then
    echo "FAIL: fylo $args did not print '$text'"
    fail=1
  else
    echo "ok: fylo $args"
  fi
done <<EOF_CASES
--help|xcb|0|Usage: fylo [CATALOG]
-h|xcb|0|--version
--version|xcb|0|fylo $version
-V|xcb|0|fylo $version
-style fusion --help|xcb|0|Usage: fylo
--frobnicate|xcb|2|unknown option '--frobnicate'
--frobnicate|xcb|2|Usage: fylo [CATALOG]
a.fya b.fya|xcb|2|only one catalog
-style fusion a.fya b.fya|xcb|2|only one catalog
--frobnicate|offscreen|2|unknown option '--frobnicate'
EOF_CASES

env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$fylo" --version >/dev/full 2>"$err" </dev/null
got=$?
if [ "$got" -eq 0 ] || ! grep -q 'fylo: cannot write to standard output' "$err"; then
  echo "FAIL: fylo --version >/dev/full exited $got: $(cat "$err")"
  fail=1
else
  echo "ok: fylo --version >/dev/full"
fi
exit "$fail"
