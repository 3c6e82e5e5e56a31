#!/usr/bin/env bash
# Starts a Windows program under Wine for the tests, as "wine PROGRAM ARGS"
# would: the same input, output and exit status. One thing differs. Now and
# then a new Wine process finds the address it keeps for Windows' shared user
# data (0x7ffe0000) already taken, and gives up before the program has run
# ("failed to map the shared user data", exit status 1); seen once in some
# thousands of starts, on a loaded CI machine, never twice in a row. Such a
# start is tried again, up to three starts in all, and said so on stderr.
set -u

for start in 1 2 3; do
    # Wine's stderr goes to a file with no name, so that nothing is left
    # behind when this script is killed, and is shown from there as it
    # comes, up to its last line once Wine has ended. Not through a pipe:
    # the Windows services that a start may launch keep Wine's stderr open
    # long after the program has ended.
    messages=$(mktemp)
    exec 3<> "$messages"
    rm -f "$messages"
    # Wine is killed with this script, as a test kills what it started.
    # Started in the background, so that it is given this script's input.
    setpriv --pdeathsig KILL -- wine "$@" 0<&0 2>> /dev/fd/3 &
    wine_pid=$!
    tail --pid="$wine_pid" --sleep-interval=0.05 -f -c +1 /dev/fd/3 >&2 &
    shower_pid=$!
    wait "$wine_pid"
    status=$?
    wait "$shower_pid"
    if ((status == 0)) || ! grep -q 'failed to map the shared user data' /dev/fd/3; then
        exit "$status"
    fi
    echo "under-wine: Wine gave up before the program ran (start $start of 3)" >&2
done
exit "$status"
