#!/usr/bin/env bash
# Installs the Debian packages that building and testing Fylo needs, when they are missing.
set -euo pipefail
# What make package runs on the Debian package it builds.
checks=(lintian)
packages=(g++ make cmake ninja-build pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev
          libbenchmark-dev libpcre2-dev clang clang-format libclang-rt-14-dev fonts-dejavu-core
          desktop-file-utils appstream shared-mime-info dpkg-dev qt6-l10n-tools qt6-tools-dev
          qt6-translations-l10n libxcb-damage0-dev libxcb-xtest0-dev xvfb x11-utils qt6-wayland
          weston at-spi2-core python3-pyatspi dbus)
missing=()
for p in "${packages[@]}" "${checks[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
