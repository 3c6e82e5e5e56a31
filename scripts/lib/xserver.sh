# shellcheck shell=bash
# X servers for the scripts and the test fixture: a private Xvfb, the
# suite's display, and reading a display's name from a file. Sourced, after
# root-and-exit.sh and packages.sh.

# The X server and its authorisation tool, installed where they are missing
# when a script first needs a server of its own.
velmora_xserver_packages=(xvfb xauth)

# poll_until TRIES COMMAND [ARGS...]: runs the command every tenth of a
# second until it succeeds (returns 0) or has failed TRIES times (returns 1).
poll_until() {
    local tries=$1
    shift
    for _ in $(seq 1 "$tries"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# The screen of the Xvfb servers started here: 24-bit depth so that colours
# read back are exact bytes. A script may ask for a larger one.
velmora_xvfb_screen=${velmora_xvfb_screen:-1280x1024x24}

# launch_xvfb NUMBER_FILE LOG_FILE: starts an Xvfb in its own session on a
# free display (-displayfd writes the number once it listens) and waits for
# it; sets velmora_xvfb_pid and velmora_xvfb_display. Returns 1, with the
# server ended, if it did not start within 10 s.
launch_xvfb() {
    local number_file=$1
    local log_file=$2
    rm -f "$number_file"
    setsid Xvfb -displayfd 3 -screen 0 "$velmora_xvfb_screen" -nolisten tcp -noreset \
        3> "$number_file" > "$log_file" 2>&1 < /dev/null &
    velmora_xvfb_pid=$!
    if poll_until 100 test -s "$number_file"; then
        velmora_xvfb_display=":$(tr -d '[:space:]' < "$number_file")"
        return 0
    fi
    kill -- "-$velmora_xvfb_pid" 2> /dev/null || true
    return 1
}

# start_own_xvfb: gives the calling script an X server of its own, so that
# nothing it does reaches the user's desktop: a new Xvfb, stopped again when
# the script exits, and exported as DISPLAY. A developer who wants to watch
# names a display in VELMORA_TEST_DISPLAY, which is then used instead.
start_own_xvfb() {
    if [[ -n "${VELMORA_TEST_DISPLAY:-}" ]]; then
        export DISPLAY=$VELMORA_TEST_DISPLAY
        echo "using VELMORA_TEST_DISPLAY: $DISPLAY"
        return 0
    fi
    install_packages_not_yet_installed "${velmora_xserver_packages[@]}"
    velmora_xvfb_number=$(mktemp)
    if ! launch_xvfb "$velmora_xvfb_number" /dev/null; then
        rm -f "$velmora_xvfb_number"
        echo "Xvfb did not start" >&2
        exit 1
    fi
    # shellcheck disable=SC2016 # expanded when the script exits
    at_exit 'kill -- -$velmora_xvfb_pid 2> /dev/null || true; rm -f "$velmora_xvfb_number"'
    export DISPLAY=$velmora_xvfb_display
    echo "started Xvfb on $DISPLAY"
}

# read_display_file FILE: a display's name on the first line and, on the
# second, its authorisation file (empty when the server wants none), as the
# test fixture writes them and as a compositor's session announces them.
# Exports DISPLAY and XAUTHORITY (or unsets it); returns 1, changing
# nothing, while the file is missing or names no display.
read_display_file() {
    [[ -s "$1" ]] || return 1
    local name authority
    name=$(sed -n 1p "$1")
    authority=$(sed -n 2p "$1")
    [[ -n "$name" ]] || return 1
    export DISPLAY=$name
    if [[ -n "$authority" ]]; then
        export XAUTHORITY=$authority
    else
        unset XAUTHORITY
    fi
}

# use_test_display: under the test suite, the suite's own display, which its
# fixture wrote to $VELMORA_TEST_DISPLAY_FILE. Outside the suite the caller
# has no display to use but its own (start_own_xvfb).
use_test_display() {
    if [[ -z "${VELMORA_TEST_DISPLAY_FILE:-}" ]] || ! read_display_file "$VELMORA_TEST_DISPLAY_FILE"; then
        start_own_xvfb
    fi
}
