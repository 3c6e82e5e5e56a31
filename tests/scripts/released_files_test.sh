#!/usr/bin/env bash
# The release files of a version already released must be the files it was
# released with: a release's files held against the record of that
# version in releases/ (its SHA256SUMS as published, and the Debian release
# they were built on with the digest of the MSI's contents, which no
# rebuild gives byte for byte). A version with no record is one not yet
# released, and passes; a record from another Debian release, whose
# compilers give other bytes, is not compared, and says so.
#   released_files_test.sh RELEASE_DIR VERSION [RECORDS_DIR]
#   released_files_test.sh --record RELEASE_DIR VERSION [RECORDS_DIR]
# The second form writes the record of VERSION from RELEASE_DIR, once, when
# the version is released (README, "Releases").
# Each check's condition is shell code in single quotes, evaluated when it
# is checked: its expansions and the variables it reads are meant for then.
# shellcheck disable=SC2016,SC2034
set -uo pipefail
# shellcheck source=checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
# shellcheck source=msi_contents.sh
source "$(dirname "${BASH_SOURCE[0]}")/msi_contents.sh"
recording=false
if [[ "${1:-}" == --record ]]; then
    recording=true
    shift
fi
release=$(realpath "${1:?usage: released_files_test.sh [--record] RELEASE_DIR VERSION [RECORDS_DIR]}")
version=${2:?the version whose release files these are}
records=${3:-$root/releases}
sums=$records/$version.SHA256SUMS
facts=$records/$version.facts

# built_on: the Debian release of this machine, as "ID VERSION_ID" (or its
# code name where there is no number, as in testing).
built_on() { (. /etc/os-release && echo "$ID ${VERSION_ID:-$VERSION_CODENAME}"); }
msi_digest() {
    local msi
    msi=$(find "$release" -maxdepth 1 -name '*.msi' | head -n 1)
    [[ -n "$msi" ]] || return 0
    msi_contents "$msi" | sha256sum | cut -d' ' -f1
}

if [[ "$recording" == true ]]; then
    if [[ -e "$sums" ]]; then
        echo "$version is already recorded ($sums): a released version's files stay as they were" >&2
        exit 1
    fi
    mkdir -p "$records"
    cp "$release/SHA256SUMS" "$sums"
    printf 'built-on: %s\nmsi-contents: %s\n' "$(built_on)" "$(msi_digest)" > "$facts"
    echo "recorded the release files of $version in $sums and $facts"
    exit 0
fi

if [[ ! -f "$sums" ]]; then
    echo "ok: $version has no record in $records: not released yet, nothing to hold its files against"
    exit 0
fi
recorded_on=$(sed -n 's/^built-on: //p' "$facts" 2> /dev/null)
if [[ "$recorded_on" != "$(built_on)" ]]; then
    echo "NOTE: $version was released from ${recorded_on:-an unrecorded Debian release}, this is $(built_on): its files are not compared, as another release's compilers give other bytes"
    exit 0
fi
# Where the files differ, the way out is a new version.
advice="a release whose files differ needs a version of its own (CMakeLists.txt's project VERSION and a NEWS entry)"
names() { sed 's/^[0-9a-f]* [ *]//' "$1" | LC_ALL=C sort; }
check "the same files as $version when it was released" 'cmp -s <(names "$sums") <(names "$release/SHA256SUMS")'
while read -r sum name; do
    name=${name#\*}
    case $name in
        *.msi)
            check "$name: the same tables, streams and files as released" \
                '[[ -f "$release/$name" && $(msi_digest) == "$(sed -n "s/^msi-contents: //p" "$facts")" ]]' ;;
        *)
            check "$name: the same bytes as released" \
                '[[ $(sha256sum < "$release/$name" 2> /dev/null | cut -d" " -f1) == "$sum" ]]' ;;
    esac
done < "$sums"
((failures == 0)) || echo "$version's release files are not the ones it was released with: $advice"
finish_checks
