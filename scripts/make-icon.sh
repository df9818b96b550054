#!/usr/bin/env bash
# Makes resources/mirquet.ico from resources/mirquet.svg: the picture at 16, 24, 32, 48 and 256
# pixels, the largest stored as PNG as Windows expects it; and the same sizes and 64 and 128 as
# PNG files in resources/icons/, which the Qt program compiles in (PNG needs no image plugin,
# where SVG would). Installs rsvg-convert and icotool when they are missing. The pictures are
# committed; run this again after changing the picture.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh librsvg2-bin icoutils

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
small=()
for size in 16 24 32 48; do
    rsvg-convert --width "$size" --height "$size" resources/mirquet.svg > "$work/$size.png"
    small+=("$work/$size.png")
done
rsvg-convert --width 256 --height 256 resources/mirquet.svg > "$work/256.png"
icotool --create --output resources/mirquet.ico "${small[@]}" --raw="$work/256.png"
icotool --list resources/mirquet.ico
mkdir -p resources/icons
for size in 16 24 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" resources/mirquet.svg \
        > "resources/icons/mirquet-$size.png"
done
