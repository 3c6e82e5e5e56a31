#!/usr/bin/env bash
# Sets everything up and starts the viewer. On a desktop it opens the window;
# with no display it starts Xvfb, saves a screenshot of the window, says
# where, and ends the viewer with Esc.
set -euo pipefail
# shellcheck source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing_packages
build_velmora "$velmora_root/build"
build="$velmora_root/build"
# shellcheck source=../cmake/project-facts.sh.in
source "$build/project-facts.sh"

if [[ -n "${DISPLAY:-}" ]]; then
    echo "starting build/velmora on $DISPLAY (Esc or the right-button menu's \"Quitter\" ends it)"
    exec "$build/velmora" "$@"
fi

echo "no display: starting Xvfb for a screenshot"
shot=${VELMORA_SCREENSHOT:-$build/velmora-screenshot.png}
start_own_xvfb

"$build/velmora" "$@" &
viewer=$!
"$build/tools/velmora_xtool" wait "$velmora_window_title" 10
sleep 0.5 # let the first frame reach the screen
"$build/tools/velmora_xtool" shot "$velmora_window_title" "$shot"
echo "screenshot of the window saved to $shot"
"$build/tools/velmora_xtool" key "$velmora_window_title" Escape
status=0
wait "$viewer" || status=$?
echo "velmora ended with status $status after Esc"
exit "$status"
