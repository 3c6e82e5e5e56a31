# shellcheck shell=bash
# The viewer run by a script as a user would run it: started, found by its
# window, driven, pictured and ended with Esc, through the scripts' window
# tool. Sourced, after root-and-exit.sh, with DISPLAY set and the program built.

# viewer_start BUILD_DIR PROGRAM [ARGS...]: starts the program in the
# background and waits for its window, with the window tool and the title
# of that build. The viewer is ended on exit if it is still running. A
# program of another architecture's build runs through VELMORA_LAUNCHER (its
# build's on-target), with the window tool of a native build in
# VELMORA_XTOOL.
viewer_start() {
    local build=$1
    local program=$2
    shift 2
    # shellcheck source=../../cmake/project-facts.sh.in
    source "$build/project-facts.sh"
    velmora_viewer_tool=${VELMORA_XTOOL:-$build/tools/velmora_xtool}
    local launcher=()
    [[ -z "${VELMORA_LAUNCHER:-}" ]] || launcher=("$VELMORA_LAUNCHER")
    "${launcher[@]}" "$program" "$@" &
    velmora_viewer_pid=$!
    # shellcheck disable=SC2016 # expanded when the script exits
    at_exit 'if [[ -n "${velmora_viewer_pid:-}" ]]; then kill "$velmora_viewer_pid" 2> /dev/null || true; fi'
    "$velmora_viewer_tool" wait "$velmora_window_title" 10
}

# viewer_do COMMAND ARGS...: one of the tool's commands for the window:
# key KEYSYM [MODS], drag MODS X0 Y0 X1 Y1 [STEPS], resize W H.
viewer_do() {
    local command=$1
    shift
    "$velmora_viewer_tool" "$command" "$velmora_window_title" "$@"
}

# viewer_shot FILE: the window's picture, once the last frame has had time
# to reach the screen.
viewer_shot() {
    sleep 0.5
    "$velmora_viewer_tool" shot "$velmora_window_title" "$1"
}

# viewer_end: Esc, and the program's exit status in velmora_viewer_status.
viewer_end() {
    "$velmora_viewer_tool" key "$velmora_window_title" Escape
    local status=0
    wait "$velmora_viewer_pid" || status=$?
    # shellcheck disable=SC2034 # read by the scripts that source this
    velmora_viewer_status=$status
    velmora_viewer_pid=""
}
