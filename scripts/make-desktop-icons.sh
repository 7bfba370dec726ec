#!/usr/bin/env bash
# Renders the program icon for the desktop's icon theme from desktop/icons/fylo.svg (needs
# rsvg-convert from librsvg2-bin). The 16-pixel form is drawn by scripts/make-icons.py.
set -euo pipefail
dir="$(cd "$(dirname "$0")/../desktop/icons" && pwd)"
for size in 22 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" "$dir/fylo.svg" -o "$dir/fylo-$size.png"
done
