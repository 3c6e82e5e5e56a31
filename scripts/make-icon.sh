#!/usr/bin/env bash
# Renders the desktop icons, data/icons/SIZExSIZE/io.velmora.Velmora.png for
# the hicolor theme, from the program itself on an Xvfb of its own: the
# viewer's window is driven with keys and drags, saved as a screenshot, its
# background made transparent, and scaled down with ImageMagick.
# From 64 pixels up the icon shows the program's whole idea, both spheres;
# below that two spheres would be grey dots, so 16, 32 and 48 show the
# faceted sphere alone, coarsely tessellated so that its facets still read.
#   make-icon.sh [OUTPUT_DIR]
set -euo pipefail
# shellcheck source=lib/all.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/all.sh"

# ImageMagick keys out, trims and scales the pictures.
install_packages_not_yet_installed imagemagick
build=$velmora_native_build
build_native -DVELMORA_BUILD_TOOLS=ON
# shellcheck source=../cmake/project-facts.sh.in
source "$build/project-facts.sh"
out=${1:-$velmora_root/data/icons}
# /usr/local/bin may hold a convert that is not ImageMagick's.
convert=/usr/bin/convert
[[ -x "$convert" ]] || { echo "ImageMagick's convert is missing (apt-get install imagemagick)" >&2; exit 1; }
work=$(mktemp -d)
# shellcheck disable=SC2016 # expanded when the script exits
at_exit 'rm -rf "$work"'
start_own_xvfb

# render NAME KEYS... -- DRAGS...: one 512 x 512 screenshot of the viewer
# after the keys (xtool key names) and drags (MODS:X0,Y0,X1,Y1).
render() {
    local name=$1
    shift
    viewer_start "$build" "$build/velmora"
    viewer_do resize 512 512
    sleep 0.5
    local step
    for step in "$@"; do
        case "$step" in
        *:*) IFS=', :' read -r mods x0 y0 x1 y1 <<< "$step"
             viewer_do drag "$mods" "$x0" "$y0" "$x1" "$y1" ;;
        *) viewer_do key "$step" ;;
        esac
    done
    sleep 0.5 # let the last frame reach the screen
    viewer_shot "$work/$name.png"
    viewer_end
    [[ $velmora_viewer_status -eq 0 ]] || { echo "the viewer ended with status $velmora_viewer_status" >&2; exit 1; }
}

echo "rendering the icons on $DISPLAY"
# Both spheres: 150 pixels up zoom by 1.02^-30, about 0.55, so that x from
# -2.6 to 2.6 fits in the 3 units a square window shows.
render both "ctrl:256,400,256,250"
# The faceted sphere alone: 6 rings of 10 points; zoomed by 1.02^9, about
# 1.2 (45 pixels down), then panned left by its centre, 1.4 x 1.2 units, at
# 512 / 3 pixels per unit.
coarse=()
for _ in $(seq 12); do coarse+=(A); done
for _ in $(seq 26); do coarse+=(B); done
render faceted "${coarse[@]}" "ctrl:256,200,256,245" "alt:400,256,113,256"

# Each picture keyed out and trimmed to its spheres, then centred on a
# transparent square. The background is the window's own, read from its
# corner, where no sphere reaches.
for name in both faceted; do
    background=$("$convert" "$work/$name.png" -format '%[pixel:p{0,0}]' info:)
    "$convert" "$work/$name.png" -fuzz 0 -transparent "$background" -trim +repage "$work/$name-trimmed.png"
    side=$("$convert" "$work/$name-trimmed.png" -format '%[fx:max(w,h)]' info:)
    "$convert" "$work/$name-trimmed.png" -background none -gravity center -extent "${side}x${side}" \
        "$work/$name-square.png"
done
for size in "${velmora_icon_sizes[@]}"; do
    picture=$work/both-square.png
    ((size < 64)) && picture=$work/faceted-square.png
    mkdir -p "$out/${size}x${size}"
    "$convert" "$picture" -filter Lanczos -resize "${size}x${size}" -background none -gravity center \
        -extent "${size}x${size}" -strip -define png:exclude-chunks=date,time \
        "PNG32:$out/${size}x${size}/$velmora_app_id.png"
done
echo "icons saved under $out"
