#!/usr/bin/env bash
# Whether this Debian release offers a package (windows.sh asks it of Wine):
# read from apt-cache's whole answer, under pipefail as the scripts run. An
# apt-cache stand-in on PATH writes its answer line by line, as apt-cache
# writes, with a pause after the candidate's line for the packages named: a
# search that stops at the first match leaves it writing into a closed pipe.
# Each check's condition is shell code in single quotes, evaluated when it
# is checked: its expansions and the variables it reads are meant for then.
# shellcheck disable=SC2016
set -uo pipefail
# shellcheck source=checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

mkdir "$work/bin"
cat > "$work/bin/apt-cache" << 'STUB'
#!/usr/bin/env bash
# "apt-cache policy PACKAGE": the candidate named in $APT_STUB_DIR/PACKAGE,
# or "not offered" for a package the sources do not know; a pause after the
# candidate for the packages in $APT_STUB_SLOW.
candidate=$(cat "$APT_STUB_DIR/$2" 2> /dev/null)
if [[ -z "$candidate" ]]; then
    echo "N: Unable to locate package $2" >&2
    exit 0
fi
echo "$2:"
echo "  Installed: (none)"
echo "  Candidate: $candidate"
[[ " $APT_STUB_SLOW " == *" $2 "* ]] && sleep 0.2
echo "  Version table:"
echo "     $candidate 500"
echo "        500 http://deb.debian.org/debian trixie/main amd64 Packages"
STUB
chmod +x "$work/bin/apt-cache"

# lacks UNZIP_CANDIDATE PACKAGE_CANDIDATE SLOW: "lacks" or "offers", as the
# scripts read it (an empty candidate: a package the sources do not know).
lacks() {
    printf '%s' "$1" > "$work/unzip"
    printf '%s' "$2" > "$work/wine"
    APT_STUB_DIR=$work APT_STUB_SLOW=$3 PATH="$work/bin:$PATH" bash -c \
        "set -euo pipefail; source '$root/scripts/lib/packages.sh'; if release_lacks_package wine; then echo lacks; else echo offers; fi"
}

# unzip's candidate, the package's ("-": unknown), whose answers pause
# ("-": none), and what the scripts must conclude.
while read -r unzip_candidate wine_candidate slow expected why; do
    [[ "$unzip_candidate" == - ]] && unzip_candidate=
    [[ "$wine_candidate" == - ]] && wine_candidate=
    [[ "$slow" == - ]] && slow=
    check "$why: $expected" '[[ $(lacks "$unzip_candidate" "$wine_candidate" "${slow//,/ }") == "$expected" ]]'
done << 'CASES'
6.0-29 10.0~repack-6 - offers offered
6.0-29 10.0~repack-6 wine offers offered, its answer in lines with a pause
6.0-29 10.0~repack-6 unzip,wine offers offered, both answers with a pause
6.0-29 (none) unzip,wine lacks known to the sources but with no candidate
6.0-29 - unzip lacks unknown to the sources
- - - offers sources unread, so nothing is known to be missing
CASES

finish_checks
