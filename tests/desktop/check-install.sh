#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks what a desktop finds there: the programs,
# a valid menu entry, the icon theme's pictures, the file types (parsed as the desktop parses them),
# the manual pages and a valid software-centre record.
# Usage: check-install.sh BUILD_DIR "PROGRAMS" "MAN_PAGES"   (exit 77: a needed tool is missing)
set -euo pipefail
build="$1"
read -r -a programs <<<"$2"
read -r -a manpages <<<"$3"
for tool in desktop-file-validate appstreamcli update-mime-database; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/install-deps.sh)"; exit 77; }
done

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
DESTDIR="$root/dest" cmake --install "$build" --prefix /usr >/dev/null
usr="$root/dest/usr"
fail=0
problem() { echo "FAIL: $*"; fail=1; }

for p in "${programs[@]}"; do
  [ -x "$usr/bin/$p" ] || problem "bin/$p is missing or not executable"
done
for m in "${manpages[@]}"; do
  page="$usr/share/man/man1/$m.gz"
  [ -f "$page" ] || { problem "man page $m is missing"; continue; }
  gzip -dc "$page" | grep -q '^\.TH ' || problem "man page $m has no .TH header"
done
for size in 16 22 24 32 48 64 128 256; do
  icon="$usr/share/icons/hicolor/${size}x${size}/apps/fylo.png"
  [ -f "$icon" ] || { problem "icon ${size}x${size} is missing"; continue; }
  # The PNG header holds width and height as 32-bit big-endian numbers at bytes 16 and 20.
  dims="$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')"
  [ "$dims" = "${size}x${size}" ] || problem "icon ${size}x${size} is $dims"
done
[ -f "$usr/share/icons/hicolor/scalable/apps/fylo.svg" ] || problem "scalable icon is missing"

desktop="$usr/share/applications/fylo.desktop"
if [ -f "$desktop" ]; then
  desktop-file-validate "$desktop" || problem "desktop-file-validate refused fylo.desktop"
  grep -q '^Exec=fylo %f$' "$desktop" || problem "the menu entry does not pass the file (%f)"
  grep -q '^Icon=fylo$' "$desktop" || problem "the menu entry does not name the icon"
else
  problem "fylo.desktop is missing"
fi

metainfo=("$usr"/share/metainfo/*.metainfo.xml)
if [ -f "${metainfo[0]}" ]; then
  appstreamcli validate --no-net "${metainfo[0]}" || problem "appstreamcli refused ${metainfo[0]##*/}"
  grep -q '<launchable type="desktop-id">fylo.desktop</launchable>' "${metainfo[0]}" ||
    problem "the metainfo does not launch fylo.desktop"
else
  problem "no metainfo file"
fi

# The file types, compiled as the desktop compiles them, into a database of their own.
mime="$root/mime"
mkdir -p "$mime/packages"
cp "$usr/share/mime/packages/fylo.xml" "$mime/packages/"
update-mime-database "$mime" || problem "update-mime-database failed"
for pair in application/x-fylo-dos-catalog:fya application/x-fylo-long-catalog:fye \
            application/x-fylo-group-table:fyg text/x-fylo-places:fylo-places; do
  type="${pair%%:*}" ext="${pair##*:}"
  grep -q ":$type:\*\.$ext\$" "$mime/globs2" || problem "*.$ext does not map to $type"
  [ -f "$mime/$type.xml" ] || problem "$type has no compiled description"
  grep -q '<comment>' "$mime/$type.xml" 2>/dev/null || problem "$type has no comment"
done
# Every type the menu entry claims is one the package defines.
if [ -f "$desktop" ]; then
  for type in $(sed -n 's/^MimeType=//p' "$desktop" | tr ';' ' '); do
    [ -f "$mime/$type.xml" ] || problem "the menu entry claims $type, which no file type defines"
  done
fi

[ "$fail" -eq 0 ] && echo "install tree under DESTDIR is complete"
exit "$fail"
