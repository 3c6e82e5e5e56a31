#!/usr/bin/env bash
# Test fixture: "start DIR" gives the suite an X server and writes its name to
# DIR/display (the current $DISPLAY if one is set, else a new Xvfb);
# "stop DIR" ends the Xvfb that start began, if any.
set -euo pipefail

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
    rm -f "$dir/number"
    # -displayfd picks a free display number and writes it once listening.
    # 24-bit depth so that colours read back are exact bytes.
    setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
        3> "$dir/number" > "$dir/xvfb.log" 2>&1 < /dev/null &
    echo $! > "$dir/pid"
    for _ in $(seq 1 100); do
        if [[ -s "$dir/number" ]]; then
            printf ':%s\n' "$(tr -d '[:space:]' < "$dir/number")" > "$dir/display"
            echo "started Xvfb on $(cat "$dir/display")"
            exit 0
        fi
        sleep 0.1
    done
    echo "xvfb-fixture: Xvfb did not start; see $dir/xvfb.log" >&2
    exit 1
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
