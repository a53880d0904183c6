#!/usr/bin/env bash
# Renders the icon's PNG sizes from kerfmate.svg into png/ (committed, so the
# build needs no SVG renderer). Run after changing the SVG; needs rsvg-convert
# (Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" kerfmate.svg --output "png/$size.png"
done
