#!/usr/bin/env bash
# Debian's packaging held to the project: debian/copyright is the licence
# file the package installs (data/copyright), the changelog's newest entry
# is this version at the newest release's time (NEWS's date at noon UTC,
# the time of every packed file), and the source package made from this
# checkout holds its tracked files and rebuilds to the same bytes under
# another umask and at another time.
# Usage: debian_source_test.sh BUILD_DIR
# Each check's condition is shell code in single quotes, evaluated when it
# is checked: its expansions and the variables it reads are meant for then
# (so shellcheck sees neither those expansions nor those reads).
# shellcheck disable=SC2016,SC2034
set -uo pipefail
# shellcheck source=checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
build=$(realpath "${1:?usage: debian_source_test.sh BUILD_DIR}")
# shellcheck source=../../cmake/project-facts.sh.in
source "$build/project-facts.sh"

check "debian/copyright is data/copyright, the file the package installs" \
    'cmp -s "$root/debian/copyright" "$root/data/copyright"'
changelog=$root/debian/changelog
check "the changelog's newest entry is $velmora_version-1" \
    '[[ $(dpkg-parsechangelog -l "$changelog" -S Version) == "$velmora_version-1" ]]'
check "the changelog's newest entry is dated the newest release's noon, UTC" \
    '[[ $(dpkg-parsechangelog -l "$changelog" -S Timestamp) == "$velmora_source_date_epoch" ]]'

# Every build dependency that debian/control names is among the packages
# that the scripts install for building it, so that release.sh, which
# builds it here, finds them (debhelper-compat is debhelper's).
named=$(sed -n '/^Build-Depends:/,/^[A-Z]/p' "$root/debian/control" | sed '$d' |
    sed 's/^Build-Depends://' | tr ',' '\n' | sed 's/[(<].*//; s/[[:space:]]//g; /^$/d; s/^debhelper-compat$/debhelper/')
installed=$(cd "$root" && bash -c 'source scripts/lib/all.sh
    printf "%s\n" "${velmora_build_packages[@]}" "${velmora_debian_packages[@]}"')
check "every build dependency of debian/control is installed by the scripts" \
    '[[ -n "$named" && -z $(grep -vxF -f <(printf "%s\n" "$installed") <<< "$named") ]]'

# make_source DIR UMASK: the source package into DIR, from this checkout,
# as release.sh makes it (with the umask given).
make_source() {
    (umask "$2" && cd "$root" && bash -c 'set -euo pipefail
        source scripts/lib/all.sh
        make_debian_source "$1"' make "$1") > "$1.log" 2>&1 || { cat "$1.log"; false; }
}
check "the source package is made" 'make_source "$work/first" 022'
dsc=$work/first/velmora_$velmora_version-1.dsc
check "dpkg-source -x unpacks it, its signature left aside" \
    'dpkg-source --no-check -x "$dsc" "$work/unpacked" > /dev/null'
orig=$work/first/velmora_$velmora_version.orig.tar.xz
if git -C "$root" rev-parse --is-inside-work-tree > /dev/null 2>&1; then
    check "the orig tarball holds the tracked files but debian/ and releases/, each under velmora-$velmora_version/" \
        'cmp -s <(tar -tJf "$orig" | sed "s,^velmora-$velmora_version/,," | LC_ALL=C sort) \
            <(git -C "$root" ls-files | grep -Ev "^(debian|releases)/" | LC_ALL=C sort)'
fi
# same_as_checkout TREE: every file of TREE is the checkout's file of that
# name (but for quilt's records, .pc/, which dpkg-source -x writes).
same_as_checkout() {
    local file
    while IFS= read -r -d '' file; do
        cmp -s "$1/$file" "$root/$file" || return 1
    done < <(cd "$1" && find . -path ./.pc -prune -o -type f -printf '%P\0')
}
check "the unpacked tree is the checkout's files, debian/ with them" \
    'same_as_checkout "$work/unpacked" && [[ -x "$work/unpacked/debian/rules" ]]'
check "debian/rules is executable in the debian tarball" \
    '[[ $(tar -tvJf "$work/first/velmora_$velmora_version-1.debian.tar.xz" debian/rules | cut -c1-10) == -rwxr-xr-x ]]'
sleep 1
check "it is made again, under umask 077 a second later" 'make_source "$work/second" 077'
for file in "velmora_$velmora_version.orig.tar.xz" "velmora_$velmora_version-1.debian.tar.xz" \
    "velmora_$velmora_version-1.dsc"; do
    check "$file: the same bytes" 'cmp -s "$work/first/$file" "$work/second/$file"'
done
finish_checks
