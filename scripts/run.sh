#!/usr/bin/env bash
# Sets everything up and starts the viewer. On a desktop it opens the window;
# with no display it starts Xvfb, saves a screenshot of the window, says
# where, and ends the viewer with Esc.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing_packages
build_velmora "$velmora_root/build"
build="$velmora_root/build"

if [[ -n "${DISPLAY:-}" ]]; then
    echo "starting build/velmora on $DISPLAY (Esc or the right-button menu's \"Quitter\" ends it)"
    exec "$build/velmora" "$@"
fi

echo "no display: starting Xvfb for a screenshot"
shot=${VELMORA_SCREENSHOT:-$build/velmora-screenshot.png}
displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$displayfile" > /dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2> /dev/null || true; rm -f "$displayfile"' EXIT
for _ in $(seq 1 100); do
    [[ -s "$displayfile" ]] && break
    sleep 0.1
done
[[ -s "$displayfile" ]] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' < "$displayfile")"

"$build/velmora" "$@" &
viewer=$!
"$build/tests/velmora_xtool" wait Velmora 10
sleep 0.5 # let the first frame reach the screen
"$build/tests/velmora_xtool" shot Velmora "$shot"
echo "screenshot of the window saved to $shot"
"$build/tests/velmora_xtool" key Velmora Escape
status=0
wait "$viewer" || status=$?
echo "velmora ended with status $status after Esc"
exit "$status"
