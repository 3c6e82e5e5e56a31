#!/usr/bin/env bash
# Test fixture: "start DIR" gives the suite an X server and writes its name to
# DIR/display (the current $DISPLAY if one is set, else a new Xvfb);
# "stop DIR" ends the Xvfb that start began, if any.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

action=${1:?usage: xvfb-fixture.sh start|stop DIR}
dir=${2:?usage: xvfb-fixture.sh start|stop DIR}
mkdir -p "$dir"

case "$action" in
start)
    if [[ -n "${DISPLAY:-}" ]]; then
        echo "using the display already set: $DISPLAY"
        printf '%s\n' "$DISPLAY" > "$dir/display"
        rm -f "$dir/pid"
        exit 0
    fi
    if ! command -v Xvfb > /dev/null; then
        echo "xvfb-fixture: no DISPLAY set and Xvfb is not installed (apt-get install xvfb)" >&2
        exit 1
    fi
    if ! launch_xvfb "$dir/number" "$dir/xvfb.log"; then
        echo "xvfb-fixture: Xvfb did not start; see $dir/xvfb.log" >&2
        exit 1
    fi
    echo "$velmora_xvfb_pid" > "$dir/pid"
    printf '%s\n' "$velmora_xvfb_display" > "$dir/display"
    echo "started Xvfb on $velmora_xvfb_display"
    ;;
stop)
    if [[ -f "$dir/pid" ]]; then
        kill "$(cat "$dir/pid")" 2> /dev/null || true
        rm -f "$dir/pid"
        echo "stopped Xvfb"
    fi
    ;;
*)
    echo "usage: xvfb-fixture.sh start|stop DIR" >&2
    exit 2
    ;;
esac
