#!/usr/bin/env bash
# Renders the desktop icon, data/velmora.png, from the program itself: the
# viewer in a 256 x 256 window, zoomed out by a Ctrl drag so that both spheres
# fit, saved as a screenshot.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing_packages
build_velmora "$velmora_root/build"
build="$velmora_root/build"
icon=${1:-$velmora_root/data/velmora.png}
start_own_xvfb

echo "rendering the icon on $DISPLAY"
"$build/velmora" &
viewer=$!
xtool="$build/tools/velmora_xtool"
"$xtool" wait Velmora 10
"$xtool" resize Velmora 256 256
# 150 pixels up: zoom 1.02^-30, about 0.55, so x from -2.6 to 2.6 fits in 3.
"$xtool" drag Velmora ctrl 128 200 128 50
sleep 1 # let the last frame reach the screen
"$xtool" shot Velmora "$icon"
"$xtool" key Velmora Escape
wait "$viewer"
echo "icon saved to $icon"
