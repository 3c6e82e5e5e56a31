#!/usr/bin/env bash
# Sets up what the viewer needs, builds it and starts it. On a desktop it
# opens the window; with no display it starts Xvfb, saves a screenshot of
# the window, says where, and ends the viewer with Esc.
set -euo pipefail
# shellcheck source=lib/all.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/all.sh"

build=$velmora_native_build
build_native -DVELMORA_BUILD_TOOLS=ON

if [[ -n "${DISPLAY:-}" ]]; then
    echo "starting build/velmora on $DISPLAY (Esc or the right-button menu's \"Quitter\" ends it)"
    exec "$build/velmora" "$@"
fi

echo "no display: starting Xvfb for a screenshot"
shot=${VELMORA_SCREENSHOT:-$build/velmora-screenshot.png}
start_own_xvfb
viewer_start "$build" "$build/velmora" "$@"
viewer_shot "$shot"
echo "screenshot of the window saved to $shot"
viewer_end
echo "velmora ended with status $velmora_viewer_status after Esc"
exit "$velmora_viewer_status"
