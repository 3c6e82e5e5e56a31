#!/usr/bin/env bash
# Test fixture: "start DIR [openbox|mutter]" gives the suite an X server of
# its own and writes its name to DIR/display: a new Xvfb, with the window
# manager named started on it, or the display in VELMORA_TEST_DISPLAY for a
# developer who wants to watch (never $DISPLAY: the tests' keys, drags and
# resizes would go into the user's own session). "stop DIR" ends what start
# began.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

usage="usage: xvfb-fixture.sh start DIR [openbox|mutter] | stop DIR"
action=${1:?$usage}
dir=${2:?$usage}
manager=${3:-}
mkdir -p "$dir"

fail() {
    echo "xvfb-fixture: $*" >&2
    [[ -f "$dir/pids" ]] && kill $(cat "$dir/pids") 2> /dev/null || true
    rm -f "$dir/pids"
    exit 1
}

window_manager_announced() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id'
}

throwaway_window_viewable() {
    xwininfo -name velmora-fixture-throwaway 2> /dev/null | grep -q 'IsViewable'
}

# Maps a window (xev's), waits until the window manager shows it, gives the
# compositor a moment to paint it and closes it.
show_throwaway_window() {
    xev -name velmora-fixture-throwaway > /dev/null 2>&1 < /dev/null &
    local xev_pid=$!
    local status=0
    if poll_until 100 throwaway_window_viewable; then
        sleep 1
    else
        status=1
    fi
    kill "$xev_pid" 2> /dev/null || true
    wait "$xev_pid" 2> /dev/null || true
    return $status
}

case "$action" in
start)
    rm -f "$dir/pids"
    if [[ -n "${VELMORA_TEST_DISPLAY:-}" ]]; then
        echo "using VELMORA_TEST_DISPLAY: $VELMORA_TEST_DISPLAY"
        printf '%s\n' "$VELMORA_TEST_DISPLAY" > "$dir/display"
        exit 0
    fi
    command -v Xvfb > /dev/null || fail "Xvfb is not installed (apt-get install xvfb)"
    launch_xvfb "$dir/number" "$dir/xvfb.log" || fail "Xvfb did not start; see $dir/xvfb.log"
    echo "$velmora_xvfb_pid" >> "$dir/pids"
    export DISPLAY=$velmora_xvfb_display
    # A window manager draws its title bars with fontconfig, which on a
    # machine that has never built its font cache builds it first, for
    # seconds, before it manages the first window: build it here instead.
    if [[ -n "$manager" ]] && command -v fc-cache > /dev/null; then
        fc-cache > /dev/null 2>&1 || true
    fi
    case "$manager" in
    "") ;;
    openbox)
        command -v openbox > /dev/null || fail "openbox is not installed (apt-get install openbox)"
        setsid openbox --sm-disable > "$dir/openbox.log" 2>&1 < /dev/null &
        echo $! >> "$dir/pids"
        ;;
    mutter)
        command -v mutter > /dev/null || fail "mutter is not installed (apt-get install mutter dbus-x11)"
        # mutter wants a session bus; a private one, ended with the fixture.
        eval "$(dbus-launch --sh-syntax)"
        echo "$DBUS_SESSION_BUS_PID" >> "$dir/pids"
        XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)} setsid mutter --x11 --replace --sm-disable \
            > "$dir/mutter.log" 2>&1 < /dev/null &
        echo $! >> "$dir/pids"
        ;;
    *) fail "unknown window manager '$manager'; $usage" ;;
    esac
    if [[ -n "$manager" ]]; then
        # The window manager announces itself on the root window.
        poll_until 150 window_manager_announced || fail "$manager did not start on $DISPLAY; see $dir/$manager.log"
        # mutter's compositor misses the first picture of the first window
        # that it manages, about every other start: that window stays
        # black until it draws again. A throwaway window takes that place.
        if [[ "$manager" == mutter ]]; then
            show_throwaway_window || fail "mutter did not show a window on $DISPLAY; see $dir/mutter.log"
        fi
    fi
    printf '%s\n' "$DISPLAY" > "$dir/display"
    echo "started Xvfb on $DISPLAY${manager:+ with $manager}"
    ;;
stop)
    if [[ -f "$dir/pids" ]]; then
        kill $(cat "$dir/pids") 2> /dev/null || true
        rm -f "$dir/pids"
        echo "stopped the fixture's X server"
    fi
    ;;
*)
    echo "$usage" >&2
    exit 2
    ;;
esac
