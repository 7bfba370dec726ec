#!/usr/bin/env bash
# Builds the Debian package of the build with CPack into a temporary folder and checks it: the
# install tree under /usr with the copyright file and the changelog, the libraries it depends on,
# no file outside /usr, and lintian's verdict (no errors). With
# FYLO_TEST_APT_INSTALL=1 (as root), it also installs the package with apt and removes it again.
# Usage: check-package.sh BUILD_DIR   (exit 77: a needed tool is missing or the install is not asked for)
set -euo pipefail
build="$(cd "$1" && pwd)"
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/install-deps.sh)"; exit 77; }
done
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
(cd "$out" && cpack --config "$build/CPackConfig.cmake" -B "$out" >/dev/null)
deb=("$out"/fylo_*.deb)
[ -f "${deb[0]}" ] || { echo "FAIL: cpack made no fylo_*.deb"; exit 1; }
fail=0
problem() { echo "FAIL: $*"; fail=1; }

files="$(dpkg-deb -c "${deb[0]}" | awk '{print $6}')"
for f in ./usr/bin/fylo ./usr/share/applications/fylo.desktop ./usr/share/mime/packages/fylo.xml \
         ./usr/share/icons/hicolor/48x48/apps/fylo.png ./usr/share/man/man1/fylo.1.gz \
         ./usr/share/doc/fylo/copyright ./usr/share/doc/fylo/changelog.gz \
         ./usr/share/bash-completion/completions/fylo-cli ./usr/share/zsh/vendor-completions/_fylo-cli; do
  grep -qx "$f" <<<"$files" || problem "the package lacks $f"
done
outside="$(grep -v '^\./usr/' <<<"$files" | grep -vx '\./' || true)"
[ -z "$outside" ] || problem "the package installs outside /usr: $outside"
depends="$(dpkg-deb -f "${deb[0]}" Depends)"
grep -q 'libqt6widgets6' <<<"$depends" || problem "Depends lacks the Qt widgets library: $depends"
# Debian's own checks: an error is a package the archive would refuse.
if command -v lintian >/dev/null; then
  tags="$(lintian --fail-on none "${deb[0]}" 2>/dev/null)"
  errors="$(grep '^E: ' <<<"$tags" || true)"
  [ -z "$errors" ] || problem "lintian reports errors: $errors"
  [ -z "$tags" ] || echo "lintian: $tags"
else
  echo "lintian not run (scripts/install-deps.sh installs it)"
fi
# The changelog's latest entry is this version.
latest="$(dpkg-deb --fsys-tarfile "${deb[0]}" | tar -xOf - ./usr/share/doc/fylo/changelog.gz | gzip -dc | head -1)"
version="$(dpkg-deb -f "${deb[0]}" Version)"
grep -q "^fylo ($version) " <<<"$latest" || problem "the changelog's latest entry is not $version: $latest"

if [ "${FYLO_TEST_APT_INSTALL:-0}" = 1 ] && [ "$fail" -eq 0 ]; then
  [ "$(id -u)" -eq 0 ] || { echo "SKIP: installing with apt needs root"; exit 77; }
  if dpkg-query -W fylo >/dev/null 2>&1; then echo "SKIP: a fylo package is installed already"; exit 77; fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${deb[0]}" >/dev/null
  /usr/bin/fylo --version | grep -q '^fylo ' || problem "the installed fylo --version printed no version"
  grep -q 'application/x-fylo-long-catalog:\*\.fye' /usr/share/mime/globs2 || problem "*.fye is not registered"
  # Run by root, the installed program keeps its settings in root's folder, never in /usr/bin where
  # every user would read them (it writes them when it is told to end).
  home="$out/home"
  mkdir -p "$home"
  HOME="$home" XDG_CONFIG_HOME= QT_QPA_PLATFORM=offscreen env -C "$out" /usr/bin/fylo >/dev/null 2>&1 &
  sleep 3
  kill -TERM $! 2>/dev/null || true
  wait $! || true
  [ -f "$home/.config/fylo/fylo.INI" ] || problem "the installed fylo wrote no $home/.config/fylo/fylo.INI"
  [ ! -e /usr/bin/fylo.INI ] || problem "the installed fylo wrote /usr/bin/fylo.INI"
  DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq fylo >/dev/null
  left="$(ls /usr/bin/fylo /usr/share/applications/fylo.desktop /usr/share/mime/application/x-fylo-* 2>/dev/null || true)"
  [ -z "$left" ] || problem "removing the package left $left"
  grep -q 'x-fylo' /usr/share/mime/globs2 && problem "the file types stay registered after removal"
elif [ "${FYLO_TEST_APT_INSTALL:-0}" != 1 ]; then
  echo "apt install and removal not tried (set FYLO_TEST_APT_INSTALL=1 to try them as root)"
fi
[ "$fail" -eq 0 ] && echo "package ${deb[0]##*/} is complete"
exit "$fail"
