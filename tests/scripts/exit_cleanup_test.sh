#!/usr/bin/env bash
# The scripts' clean-up on exit: a script that registers its own clean-up and
# then starts a private Xvfb (as make-icon.sh and the install test run by hand
# do) gets both done, last first, and keeps its own exit status.
# Each check's condition is shell code in single quotes, evaluated when it
# is checked: its expansions and the variables it reads are meant for then.
# shellcheck disable=SC2016,SC2034
set -uo pipefail
# shellcheck source=checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

cat > "$work/script.sh" << 'SCRIPT'
set -euo pipefail
# shellcheck source=../../scripts/lib/root-and-exit.sh
source "$1/scripts/lib/root-and-exit.sh"
# shellcheck source=../../scripts/lib/packages.sh
source "$1/scripts/lib/packages.sh"
# shellcheck source=../../scripts/lib/xserver.sh
source "$1/scripts/lib/xserver.sh"
out=$2
own=$(mktemp -d)
echo "$own" > "$out/own-folder"
at_exit 'rm -rf "$own"; echo own >> "$out/order"'
unset VELMORA_TEST_DISPLAY
start_own_xvfb > /dev/null
at_exit 'echo last >> "$out/order"'
echo "$velmora_xvfb_pid" > "$out/xvfb-pid"
exit 3
SCRIPT
bash "$work/script.sh" "$root" "$work"
status=$?
check "the script's own exit status" '[[ $status == 3 ]]'
check "its own clean-up ran" '[[ -s "$work/own-folder" && ! -e "$(cat "$work/own-folder")" ]]'
check "the private Xvfb was stopped" 'process_ended "$(cat "$work/xvfb-pid")"'
check "last registered, first run" '[[ "$(tr "\n" " " < "$work/order" 2> /dev/null)" == "last own " ]]'

finish_checks
