#!/usr/bin/env bash
# The record of released versions (tests/scripts/released_files_test.sh)
# against a made-up release of the build's MSI and three other files: a
# version not recorded passes, its record is written once, and the same
# files pass; a changed, missing or added file fails, as does an MSI of
# other tables, while an MSI that differs only in its summary (as every
# wixl run's does) passes; a record of another Debian release is not
# compared.
# Usage: released_files_record_test.sh MSI OTHER_MSI
# Each check's condition is shell code in single quotes, evaluated when it
# is checked: its expansions and the variables it reads are meant for then.
# shellcheck disable=SC2016,SC2034 # other_msi is read by the changes' code
set -uo pipefail
# shellcheck source=checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
msi=$(realpath "$1")
other_msi=$(realpath "$2")
recorder=$(dirname "${BASH_SOURCE[0]}")/released_files_test.sh
version=9.8.7
records=$work/records
release=$work/release
out=$work/out.txt

# make_release: the made-up release files of $version with their sums.
make_release() {
    rm -rf "$release"
    mkdir -p "$release"
    printf 'a Debian package\n' > "$release/velmora_${version}_amd64.deb"
    printf 'a ZIP\n' > "$release/velmora-$version-windows-x86_64.zip"
    printf '<!doctype html>\n' > "$release/velmora-$version.html"
    cp "$msi" "$release/velmora-$version-x64.msi"
    (cd "$release" && sha256sum -- * > SHA256SUMS)
}
# judged: the checker's status on the release, its words in $out.
judged() { bash "$recorder" "$release" "$version" "$records" > "$out" 2>&1; }
said() { grep -qF -- "$1" "$out"; }
resum() { (cd "$release" && rm SHA256SUMS && sha256sum -- * > "$work/sums" && mv "$work/sums" SHA256SUMS); }

make_release
check "a version with no record passes, as not released yet" 'judged && said "not released yet"'
check "its record is written" \
    'bash "$recorder" --record "$release" "$version" "$records" > /dev/null &&
     cmp -s "$records/$version.SHA256SUMS" "$release/SHA256SUMS" &&
     grep -qE "^msi-contents: [0-9a-f]{64}$" "$records/$version.facts"'
check "a second record of the same version is refused" \
    '! bash "$recorder" --record "$release" "$version" "$records" > "$out" 2>&1 && said "already recorded"'
check "the same files pass" 'judged'

# Each change to the release files, as shell code, after which the files
# are not the released ones.
declare -a changes=(
    "a byte of the ZIP changed|printf 'a ZIP!\\n' > \"\$release/velmora-\$version-windows-x86_64.zip\"; resum"
    "the page missing|rm \"\$release/velmora-\$version.html\"; resum"
    "a file added|printf 'more\\n' > \"\$release/velmora-\$version-source.tar.gz\"; resum"
    "a ZIP changed, its sum not|printf 'a ZIP!\\n' > \"\$release/velmora-\$version-windows-x86_64.zip\""
    "an MSI of other tables|cp \"\$other_msi\" \"\$release/velmora-\$version-x64.msi\"; resum"
)
for change in "${changes[@]}"; do
    IFS='|' read -r what code <<< "$change"
    make_release
    eval "$code"
    check "$what: fails, and says what to do" '! judged && said "needs a version of its own"'
done
# Another package code in the summary, as every wixl run writes: other
# bytes, the same tables, streams and files.
make_release
msibuild "$release/velmora-$version-x64.msi" -s Velmora "The Velmora developers" "x64;1033" \
    "{12345678-1234-1234-1234-123456789ABC}"
resum
check "an MSI that differs from the released one only in its summary passes" \
    '! cmp -s <(grep "\.msi$" "$records/$version.SHA256SUMS") <(grep "\.msi$" "$release/SHA256SUMS") && judged'
make_release
printf 'a Debian package of another compiler\n' > "$release/velmora_${version}_amd64.deb"
resum
sed -i 's/^built-on: .*/built-on: debian 3.0/' "$records/$version.facts"
check "a record from another Debian release is not compared, and that is said" 'judged && said "not compared"'
finish_checks
