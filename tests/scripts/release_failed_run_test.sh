#!/usr/bin/env bash
# A release that scripts/release.sh made, kept whole by runs that fail into
# its folder: a build that breaks (a copy of the checkout with a fault in a
# source file), and a run stopped by its user while it builds. The folder
# and what lies beside it stay as they were, byte for byte.
# Usage: release_failed_run_test.sh RELEASE_DIR
# Each check's condition is shell code in single quotes, evaluated when it
# is checked: its expansions and the variables it reads are meant for then.
# shellcheck disable=SC2016,SC2034
set -uo pipefail
# shellcheck source=checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
first=$(realpath "${1:?usage: release_failed_run_test.sh RELEASE_DIR}")

# The earlier release, in a folder of its own with nothing else beside it.
releases="$work/releases"
mkdir -p "$releases"
cp -a "$first" "$releases/velmora"
before=$(tree_state "$releases")

# A checkout with a fault: a source file that no compiler accepts.
faulty="$work/faulty checkout"
copy_checkout "$faulty"
sed -i '1i #error a fault in the source' "$faulty/geometry/sphere.cpp"
VELMORA_RELEASE_BUILD="$work/builds" bash "$faulty/scripts/release.sh" "$releases/velmora" > "$work/failed.log" 2>&1
status=$?
check "a run whose build breaks fails, naming the step" \
    '[[ $status -ne 0 ]] && grep -Eq "^failed: (cmake --build|.*dpkg-buildpackage)" "$work/failed.log" || { tail -n 20 "$work/failed.log"; false; }'
check "the earlier release stays as it was, with nothing left beside it" \
    '[[ $(tree_state "$releases") == "$before" ]]'
check "its files are still those of its SHA256SUMS" '(cd "$releases/velmora" && sha256sum --quiet -c SHA256SUMS)'

# A run stopped while it builds: its whole process group told to end (as
# the end of a login session tells it), once the second platform's build
# has begun.
VELMORA_RELEASE_BUILD="$work/builds of the stopped run" setsid bash "$root/scripts/release.sh" "$releases/velmora" \
    > "$work/stopped.log" 2>&1 &
run=$!
for _ in $(seq 600); do
    grep -Eq "^building (in|the Debian package in) .*/arm64( |$)" "$work/stopped.log" && break
    sleep 0.5
done
check "a run to be stopped gets as far as the second build" 'grep -Eq "^building (in|the Debian package in) .*/arm64( |$)" "$work/stopped.log"'
kill -TERM -- "-$run" 2> /dev/null
wait "$run"
status=$?
check "the stopped run fails" '[[ $status -ne 0 ]]'
check "after it, the earlier release stays as it was, with nothing left beside it" \
    '[[ $(tree_state "$releases") == "$before" ]]'

finish_checks
