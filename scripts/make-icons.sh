#!/usr/bin/env bash
# Regenerates the program's icon images from resources/icon/calyraweather.svg:
#   calyraweather-{16,32,48,256}.png  built into the Linux program and installed
#                                     for desktops
#   calyraweather.ico                 the Windows icon group: 48x48, 32x32 and
#                                     16x15, each in 32-bit colour with alpha and
#                                     in 256 colours
# The results are committed, so a build never needs these tools.
# Needs rsvg-convert (librsvg2-bin) and ImageMagick 6 (convert, identify).
set -euo pipefail

icon_dir="$(cd "$(dirname "$0")/../resources/icon" && pwd)"
svg="$icon_dir/calyraweather.svg"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for size in 16 32 48 256; do
    rsvg-convert -w "$size" -h "$size" "$svg" -o "$work/$size.png"
    # No time stamps, so unchanged artwork gives byte-identical files.
    convert "$work/$size.png" -define png:exclude-chunks=date,time \
        "PNG32:$icon_dir/calyraweather-$size.png"
done

# The small Windows image is 16 wide and 15 high. The artwork leaves its
# bottom row empty, so dropping that row loses nothing.
convert "$work/16.png" -crop 16x15+0+0 +repage "$work/16x15.png"

# Each size twice: as drawn (32-bit with alpha) and reduced to a palette. A
# palette image in an icon has only a 1-bit mask, so alpha is cut at half;
# no dithering, which speckles small images.
args=()
for name in 48 32 16x15; do
    args+=("$work/$name.png")
    args+=("(" "$work/$name.png" -channel A -threshold 50% +channel +dither -colors 256 ")")
done
convert "${args[@]}" "$icon_dir/calyraweather.ico"

identify "$icon_dir/calyraweather.ico"
