#!/usr/bin/env bash
# The tests' Wine launcher: the program's output, input and exit status pass
# through; a Wine that gave up before the program ran is started again, up
# to three starts, and no other failure is; killing the launcher ends Wine.
# A stand-in "wine" plays both Wine's failed start and the program.
# Each check's condition is shell code in single quotes, evaluated when it
# is checked: its expansions and the variables it reads are meant for then.
# shellcheck disable=SC2016,SC2034
set -uo pipefail
# shellcheck source=checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
launcher=$root/scripts/lib/under-wine.sh

mkdir "$work/bin" "$work/tmp"
cat > "$work/bin/wine" << 'WINE'
#!/usr/bin/env bash
# The first $FAILED_STARTS starts fail as Wine's own does; then the
# "program" runs: it says its arguments, echoes a line of its input, and
# ends with $EXIT_STATUS, or waits to be killed when that is "wait". With
# $SERVICE set, it leaves a process behind that holds its stderr open, as
# Wine's services do.
starts=$(($(cat "$STARTS" 2> /dev/null || echo 0) + 1))
echo "$starts" > "$STARTS"
if ((starts <= FAILED_STARTS)); then
    echo "err:virtual:virtual_alloc_first_teb wine: failed to map the shared user data: c0000018" >&2
    exit 1
fi
echo "$$" > "$STARTS.pid"
if [[ -n "${SERVICE:-}" ]]; then
    sleep 30 > /dev/null < /dev/null &
    echo "$!" > "$STARTS.service"
fi
printf 'argument: %s\n' "$@"
echo "program's message" >&2
read -r line && echo "read: $line"
[[ "$EXIT_STATUS" == wait ]] && exec sleep 60
exit "$EXIT_STATUS"
WINE
chmod +x "$work/bin/wine"

# launch FAILED_STARTS EXIT_STATUS [SERVICE]: the launcher on a program with
# two arguments and a line of input; its status, output, stderr and time kept.
launch() {
    rm -f "$work/starts"
    local began=$SECONDS
    echo "a line" | PATH="$work/bin:$PATH" TMPDIR="$work/tmp" STARTS="$work/starts" \
        FAILED_STARTS=$1 EXIT_STATUS=$2 SERVICE=${3:-} "$launcher" program.exe "two words" > "$work/out" 2> "$work/err"
    status=$?
    seconds=$((SECONDS - began))
    starts=$(cat "$work/starts")
}

launch 0 7
check "a program's exit status passes through" '[[ $status == 7 && $starts == 1 ]]'
check "its arguments, and its input, reach it whole" \
    '[[ "$(cat "$work/out")" == $'"'"'argument: program.exe\nargument: two words\nread: a line'"'"' ]]'
check "its stderr passes through" 'grep -qx "program'"'"'s message" "$work/err"'

launch 2 0
check "two failed starts of Wine: the third start runs the program" '[[ $status == 0 && $starts == 3 ]]'
check "the program's output is its one run's" '[[ $(grep -c "^read: a line$" "$work/out") == 1 ]]'
check "each start tried again is said" '[[ $(grep -c "^under-wine: Wine gave up" "$work/err") == 2 ]]'

launch 5 0
check "three failed starts: Wine's failure, after three starts" '[[ $status == 1 && $starts == 3 ]]'

# The program's own status 1, with no such message from Wine: one start.
launch 0 1
check "a program that fails is not started again" '[[ $status == 1 && $starts == 1 ]]'

# A service left running with the program's stderr keeps the launcher no
# longer than the program.
launch 0 0 service
check "a process left holding stderr keeps the launcher no longer than the program" \
    '[[ $status == 0 && $seconds -lt 10 ]] && grep -qx "program'"'"'s message" "$work/err"'
kill "$(cat "$work/starts.service")" 2> /dev/null

rm -f "$work/starts" "$work/starts.pid"
PATH="$work/bin:$PATH" TMPDIR="$work/tmp" STARTS="$work/starts" FAILED_STARTS=1 EXIT_STATUS=wait \
    "$launcher" program.exe < /dev/null > /dev/null 2>&1 &
launcher_pid=$!
for _ in $(seq 100); do
    [[ -s "$work/starts.pid" ]] && break
    sleep 0.1
done
program_pid=$(cat "$work/starts.pid" 2> /dev/null)
kill -KILL "$launcher_pid"
wait "$launcher_pid" 2> /dev/null
check "the program ran, after a failed start" '[[ -n "$program_pid" ]]'
check "killing the launcher ends the program under Wine" 'process_ended "$program_pid"'
check "and leaves no file behind" '[[ -z "$(ls -A "$work/tmp")" ]]'

finish_checks
