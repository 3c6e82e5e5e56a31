# shellcheck shell=bash
# Shared by the scripts' tests, sourced: a work folder removed on exit, one
# line per check, the closing "N passed, N failed" with the status, and a
# copy of the checkout and a fingerprint of a folder for the tests that need them.
# shellcheck disable=SC2034 # root is for the tests that source this
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passes=0
failures=0

# check DESCRIPTION CONDITION: CONDITION is evaluated as shell code.
check() {
    if eval "$2"; then
        echo "ok: $1"
        passes=$((passes + 1))
    else
        echo "FAILED: $1"
        failures=$((failures + 1))
    fi
}

# process_ended PID: within 5 s the process is gone, or a zombie that
# nobody has reaped yet.
process_ended() {
    local state
    for _ in $(seq 50); do
        state=$(sed -n 's/^[0-9]* ([^)]*) \(.\).*/\1/p' "/proc/$1/stat" 2> /dev/null)
        [[ -z "$state" || "$state" == Z ]] && return 0
        sleep 0.1
    done
    return 1
}

# The closing line; the status is 0 only when every check passed.
finish_checks() {
    echo "$passes passed, $failures failed"
    ((failures == 0))
}

# copy_checkout FOLDER: the checkout's files, those not yet committed too but
# none that git ignores (no build folder), copied into FOLDER.
copy_checkout() {
    mkdir -p "$1"
    git -C "$root" ls-files -z --cached --others --exclude-standard |
        tar -C "$root" --null -T - -cf - | tar -C "$1" -xf -
}

# tree_state FOLDER: every entry under FOLDER with its type, mode and size,
# then every file's sum: equal twice only where nothing changed in between.
tree_state() {
    (cd "$1" && find . -printf '%y %m %s %p\n' | LC_ALL=C sort &&
        find . -type f -exec sha256sum {} + | LC_ALL=C sort)
}
