# shellcheck shell=bash
# What every script needs: the project's root, and clean-ups on exit that
# the script and each helper it sources register for themselves. Sourced.

# shellcheck disable=SC2034 # read by the scripts that source this
velmora_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# at_exit COMMAND: runs the command (a string, as for trap) when the script
# exits; commands run in the reverse order of their registration. One EXIT
# trap runs them all, so that the helpers below and the script that sources
# them each clean up after themselves: a second "trap ... EXIT" would replace
# the first. The script's exit status stays its own.
velmora_exit_commands=()
velmora_run_exit_commands() {
    local i
    for ((i = ${#velmora_exit_commands[@]} - 1; i >= 0; i--)); do
        eval "${velmora_exit_commands[i]}" || true
    done
}
at_exit() {
    velmora_exit_commands+=("$1")
    trap velmora_run_exit_commands EXIT
}
