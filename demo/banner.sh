#!/usr/bin/env bash
# banner.sh OUT.bmp: the demo's header bitmap, a 24-bit BMP drawn with ImageMagick. A blue
# sphere with a radial gradient and a note page on a magenta background; magenta is the key
# colour (the top-left pixel), so the header's own gradient shows around the emblem. Drawn
# without anti-aliasing: a blended edge pixel would be neither key colour nor emblem.
set -euo pipefail
out=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
convert -size 56x56 radial-gradient:'#A8D0FF-#1E3C78' "$work/sphere.png"
convert -size 56x56 xc:black +antialias -fill white -draw 'circle 27.5,27.5 27.5,2' "$work/mask.png"
convert -size 56x56 xc:'#FF00FF' "$work/sphere.png" "$work/mask.png" -composite +antialias \
  -fill white -stroke '#1E3C78' -strokewidth 1 -draw 'rectangle 18,12 37,44' \
  -fill none -stroke '#7890B0' -draw 'line 21,19 34,19' -draw 'line 21,24 34,24' \
  -draw 'line 21,29 34,29' -draw 'line 21,34 30,34' \
  -fill '#F0B030' -stroke '#A06800' -draw 'polygon 31,39 40,26 43,29 34,42' \
  -type TrueColor "BMP3:$out"
