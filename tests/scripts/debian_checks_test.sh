#!/usr/bin/env bash
# Debian's own checks of the release's packages: lintian on each, which may
# report only the tags that the README explains (the placeholder
# maintainer's address, and AppStream 1.0's failed validation while no home
# page is configured); and piuparts on the first, this machine's: in a
# fresh chroot of the release this machine runs, from the archive this
# machine installs from, the package is installed with its dependencies,
# removed and purged, and must leave nothing behind. As root (piuparts
# makes the chroot).
# Usage: debian_checks_test.sh DEB [DEB...]
# Each check's condition is shell code in single quotes, evaluated when it
# is checked: its expansions and the variables it reads are meant for then.
# shellcheck disable=SC2016
set -uo pipefail
# shellcheck source=checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
# shellcheck source=lintian_judge.sh
source "$(dirname "${BASH_SOURCE[0]}")/lintian_judge.sh"
package=$(realpath "$1")

for deb in "$@"; do
    lintian_judge "$deb"
    check "lintian on $(basename "$deb"): only the tags the README explains" '[[ -z "$lintian_unexpected" ]]'
    [[ -z "$lintian_unexpected" ]] || printf '%s\n' "$lintian_unexpected" | sed 's/^/    /'
done

# The release by its code name, and the first Debian archive of apt's own
# sources for it (one-line or deb822 lists alike): the one this machine's
# packages come from.
# shellcheck source=/dev/null
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
mirror=$(
    for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f "$list" ]] && awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i ~ /^https?:/) { print $i; break } }' "$list"
    done
    for list in /etc/apt/sources.list.d/*.sources; do
        [[ -f "$list" ]] && awk '/^URIs:/ { print $2 }' "$list"
    done
)
mirror=$(grep -v -- -security <<< "$mirror" | grep -m1 debian || true)
echo "piuparts on $(basename "$package"), in $codename from $mirror"
check "the release and its archive are known" '[[ -n "$codename" && -n "$mirror" ]]'

# piuparts' chroot reads the archive as this machine's apt does: where apt
# here is told to take Release files past their Valid-Until date (a frozen
# mirror of Debian testing, whose Release files carry one), so is piuparts'.
piuparts_options=()
if grep -qi 'Check-Valid-Until "false"' <<< "$(apt-config dump Acquire::Check-Valid-Until 2> /dev/null)"; then
    piuparts_options+=(--no-check-valid-until)
fi

# piuparts' own log, kept with the work folder until the end; its last
# lines say what failed. No upgrade test: the archive has no Velmora.
log=$work/piuparts.log
started=$SECONDS
check "piuparts installs, removes and purges it cleanly" \
    'piuparts --distribution="$codename" --mirror="$mirror main" --no-upgrade-test "${piuparts_options[@]}" \
        --tmpdir="$work" --log-file="$log" "$package" > /dev/null 2>&1'
echo "piuparts took $((SECONDS - started)) s"
grep -q "PASS: All tests" "$log" 2> /dev/null || tail -n 40 "$log" 2> /dev/null | sed 's/^/    /'
check "piuparts says every test passed" 'grep -q "PASS: All tests" "$log"'
finish_checks
