#!/usr/bin/env bash
# Test fixture: "start DIR [DESKTOP]" gives the suite an X server of its own
# and writes its name, and the file of its authorisation where it has one,
# to DIR/display. With no desktop named: a bare Xvfb. On an Xvfb with a
# window manager: openbox, mutter (GNOME's, on X11) or i3 (tiling). A
# Wayland compositor, headless, with the Xwayland it starts itself:
# mutter-wayland (GNOME on Wayland) or sway (tiling). A developer who wants
# to watch names a display in VELMORA_TEST_DISPLAY instead (never $DISPLAY:
# the tests' keys, drags and resizes would go into the user's own session).
# "stop DIR" ends what start began: every process it started runs in a
# process group of its own (setsid), and stop ends each whole group, so no
# child of a server or desktop is left behind.
set -euo pipefail
# shellcheck source=../../../scripts/lib/all.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/lib/all.sh"

usage="usage: xvfb-fixture.sh start DIR [openbox|mutter|i3|mutter-wayland|sway] | stop DIR"
action=${1:?$usage}
dir=${2:?$usage}
manager=${3:-}
mkdir -p "$dir"

# process_group PID: the process group of a running process.
process_group() {
    local stat
    stat=$(< "/proc/$1/stat") || return 1
    # After the command's name in parentheses: state, parent, group.
    stat=${stat##*) }
    read -r _ _ group _ <<< "$stat"
    echo "$group"
}

# remember_group GROUP: a process group for stop (and fail) to end, in
# DIR/groups. What the fixture starts with "setsid CMD &" leads a group of
# its own whose id is $!, the background job of a script being no group
# leader (so setsid does not fork). Never the fixture's own group.
remember_group() {
    if [[ -n "$1" && "$1" != "$(process_group $$)" ]]; then
        echo "$1" >> "$dir/groups"
    fi
}

# end_groups: ends every group in DIR/groups, once each, and forgets them.
end_groups() {
    [[ -f "$dir/groups" ]] || return 0
    local group
    sort -u "$dir/groups" | while read -r group; do
        kill -- "-$group" 2> /dev/null || true
    done
    rm -f "$dir/groups"
}

fail() {
    echo "xvfb-fixture: $*" >&2
    end_groups
    exit 1
}

window_manager_announced() {
    grep -q 'window id' <<< "$(xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null)"
}

throwaway_window_viewable() {
    grep -q 'IsViewable' <<< "$(xwininfo -name velmora-fixture-throwaway 2> /dev/null)"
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

need() {
    command -v "$1" > /dev/null || fail "$1 is not installed (apt-get install $2)"
}

# A session bus of its own for GNOME's compositor, ended with the fixture.
start_session_bus() {
    eval "$(setsid dbus-launch --sh-syntax)"
    remember_group "$(process_group "$DBUS_SESSION_BUS_PID")"
}

# A runtime folder of the fixture's own, for the compositor's sockets.
make_runtime_dir() {
    XDG_RUNTIME_DIR=$(mktemp -d /tmp/velmora-runtime.XXXXXX)
    export XDG_RUNTIME_DIR
    echo "$XDG_RUNTIME_DIR" > "$dir/runtime-dir"
}

# DIR/display as the tests read it: the display, the authorisation file (an
# empty line when the server wants none), and "tiling" under a desktop that
# gives each window a tile rather than the size it asks for.
write_display_file() {
    local layout=""
    [[ "$manager" == i3 || "$manager" == sway ]] && layout=tiling
    printf '%s\n%s\n%s\n' "$DISPLAY" "${XAUTHORITY:-}" "$layout" > "$dir/display.new"
    mv "$dir/display.new" "$dir/display"
}

start_on_xvfb() {
    need Xvfb xvfb
    launch_xvfb "$dir/number" "$dir/xvfb.log" || fail "Xvfb did not start; see $dir/xvfb.log"
    remember_group "$velmora_xvfb_pid"
    export DISPLAY=$velmora_xvfb_display
    unset XAUTHORITY
}

# mutter's options that not every release has: --sm-disable (no session
# manager to talk to) where this mutter still takes it; an option it does
# not know would end it at once.
mutter_options() {
    if grep -q -- '--sm-disable' <<< "$(mutter --help 2>&1)"; then
        echo --sm-disable
    fi
}

# mutter --wayland hands the command after "--" the display and the
# authorisation file of the Xwayland it started, on a display number of its
# choosing; the command writes them down, and its process number, and stays
# until the fixture ends it.
start_mutter_wayland() {
    need mutter mutter
    need Xwayland xwayland
    start_session_bus
    make_runtime_dir
    local announcement=$dir/announced
    rm -f "$announcement"
    # shellcheck disable=SC2016 # expanded by the session's shell
    # shellcheck disable=SC2046 # one option or none
    setsid mutter --wayland --headless --virtual-monitor 1024x768 $(mutter_options) -- \
        sh -c 'printf "%s\n%s\n%s\n" "$DISPLAY" "$XAUTHORITY" $$ > "$1.new" && mv "$1.new" "$1" && exec sleep infinity' \
        announce "$announcement" > "$dir/mutter-wayland.log" 2>&1 < /dev/null &
    remember_group $!
    poll_until 300 read_display_file "$announcement" ||
        fail "mutter --wayland announced no X display; see $dir/mutter-wayland.log"
    remember_group "$(process_group "$(sed -n 3p "$announcement")")"
}

# sway refuses to run as root: it runs as nobody, in a runtime folder of
# nobody's, with a minimal configuration that turns Xwayland on and, from
# inside the session, lets root's clients in (that Xwayland checks who
# connects, not a cookie) and writes down the display number it chose.
start_sway() {
    need sway sway
    need Xwayland xwayland
    need xhost x11-xserver-utils
    need setpriv util-linux
    make_runtime_dir
    chown nobody:nogroup "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    local announcement=$XDG_RUNTIME_DIR/announced
    cat > "$XDG_RUNTIME_DIR/config" << EOF
xwayland enable
output HEADLESS-1 resolution 1024x768
exec sh -c 'xhost +si:localuser:root > /dev/null && printf "%s\\n\\n" "\$DISPLAY" > $announcement.new && mv $announcement.new $announcement'
EOF
    chown nobody:nogroup "$XDG_RUNTIME_DIR/config"
    setsid setpriv --reuid=nobody --regid=nogroup --clear-groups \
        env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME="$XDG_RUNTIME_DIR" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" \
        WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        sway --config "$XDG_RUNTIME_DIR/config" > "$dir/sway.log" 2>&1 < /dev/null &
    remember_group $!
    poll_until 300 read_display_file "$announcement" || fail "sway announced no X display; see $dir/sway.log"
}

# A bare i3: its default tiling, no bar, nothing started.
i3_config='# i3 config file (v4)
font pango:monospace 8
'

case "$action" in
start)
    # What an earlier start left running, never stopped, ends first.
    end_groups
    rm -f "$dir/display"
    if [[ -n "${VELMORA_TEST_DISPLAY:-}" ]]; then
        echo "using VELMORA_TEST_DISPLAY: $VELMORA_TEST_DISPLAY"
        DISPLAY=$VELMORA_TEST_DISPLAY write_display_file
        exit 0
    fi
    # A window manager draws its title bars with fontconfig, which on a
    # machine that has never built its font cache builds it first, for
    # seconds, before it manages the first window: build it here instead.
    if [[ -n "$manager" ]] && command -v fc-cache > /dev/null; then
        fc-cache > /dev/null 2>&1 || true
    fi
    case "$manager" in
    "")
        start_on_xvfb
        ;;
    openbox)
        need openbox openbox
        start_on_xvfb
        setsid openbox --sm-disable > "$dir/openbox.log" 2>&1 < /dev/null &
        remember_group $!
        ;;
    mutter)
        need mutter "mutter dbus-x11"
        start_on_xvfb
        # mutter wants a session bus; a private one, ended with the fixture.
        start_session_bus
        make_runtime_dir
        # shellcheck disable=SC2046 # one option or none
        setsid mutter --x11 --replace $(mutter_options) > "$dir/mutter.log" 2>&1 < /dev/null &
        remember_group $!
        ;;
    i3)
        need i3 i3-wm
        start_on_xvfb
        printf '%s' "$i3_config" > "$dir/i3.config"
        setsid i3 -c "$dir/i3.config" > "$dir/i3.log" 2>&1 < /dev/null &
        remember_group $!
        ;;
    mutter-wayland) start_mutter_wayland ;;
    sway) start_sway ;;
    *) fail "unknown desktop '$manager'; $usage" ;;
    esac
    if [[ -n "$manager" ]]; then
        # The window manager announces itself on the root window.
        poll_until 150 window_manager_announced || fail "$manager did not start on $DISPLAY; see $dir/$manager.log"
        # mutter's compositor misses the first picture of the first window
        # that it manages, about every other start: that window stays
        # black until it draws again. A throwaway window takes that place.
        if [[ "$manager" == mutter* ]]; then
            show_throwaway_window || fail "$manager did not show a window on $DISPLAY; see $dir/$manager.log"
        fi
    fi
    write_display_file
    echo "started ${manager:-a bare Xvfb} on $DISPLAY"
    ;;
stop)
    if [[ -f "$dir/groups" ]]; then
        end_groups
        echo "stopped the fixture's X server"
    fi
    if [[ -f "$dir/runtime-dir" ]]; then
        rm -rf "$(cat "$dir/runtime-dir")"
        rm -f "$dir/runtime-dir"
    fi
    ;;
*)
    echo "$usage" >&2
    exit 2
    ;;
esac
