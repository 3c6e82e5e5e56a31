#!/usr/bin/env bash
# The release's source package built as Debian's builders build it: in a
# fresh minimal root of the release this machine runs (mmdebstrap's buildd
# variant: the essential packages, build-essential and apt), from the
# archive this machine installs from, with only what debian/control names
# installed by apt-get build-dep, unpacked by dpkg-source -x and built by
# dpkg-buildpackage as a user of no privilege. Then lintian --pedantic on
# the source and the binary package, which may report only the tags that
# the README explains; autopkgtest on the built package, in that root; and
# the package built there must be the release's amd64 package, byte for
# byte. As root (mmdebstrap and chroot).
# Usage: clean_root_build_test.sh RELEASE_DIR
# Each check's condition is shell code in single quotes, evaluated when it
# is checked: its expansions and the variables it reads are meant for then
# (so shellcheck sees neither those expansions nor those reads).
# shellcheck disable=SC2016,SC2034
set -uo pipefail
# shellcheck source=checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
# shellcheck source=lintian_judge.sh
source "$(dirname "${BASH_SOURCE[0]}")/lintian_judge.sh"
release=$(realpath "${1:?usage: clean_root_build_test.sh RELEASE_DIR}")
dscs=("$release"/velmora_*-1.dsc)
dsc=${dscs[0]}
check "the release has a source package" '[[ -f "$dsc" ]]'
[[ -f "$dsc" ]] || { finish_checks; exit 1; }
version=$(sed -n 's/^Version: //p' "$dsc")
upstream=${version%-*}
arch=$(dpkg --print-architecture)

# The root's archive is this machine's: its Debian sources (one-line or
# deb822 lists alike) and, where apt here takes Release files past their
# Valid-Until date (a frozen mirror of Debian testing), so does the root's.
# shellcheck source=/dev/null
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
sources=()
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [[ -s "$list" ]] && grep -q '^[^#]*debian' "$list" && sources+=("$list")
done
options=()
if grep -qi 'Check-Valid-Until "false"' <<< "$(apt-config dump Acquire::Check-Valid-Until 2> /dev/null)"; then
    options+=(--aptopt='Acquire::Check-Valid-Until "false"')
fi
root=$work/root
mounted=()
# The root's mounts undone before the work folder goes, and nothing removed
# beyond the work folder's own file system should one of them stay.
clean_up() {
    local mount
    for mount in "${mounted[@]}"; do
        umount -l "$mount" 2> /dev/null
    done
    rm -rf --one-file-system "$work"
}
trap clean_up EXIT
started=$SECONDS
check "a minimal root of $codename is made" \
    'mmdebstrap --variant=buildd "${options[@]}" "$codename" "$root" "${sources[@]}" > "$work/mmdebstrap.log" 2>&1 ||
     { tail -n 20 "$work/mmdebstrap.log"; false; }'
# This machine's /proc and /dev in the root, their unmounting kept from
# reaching this machine's own (a slave of its mounts).
for fs in proc dev; do
    mount --rbind "/$fs" "$root/$fs" && mount --make-rslave "$root/$fs" && mounted+=("$root/$fs")
done
mkdir -p "$root/build"
cp "$release/velmora_$upstream.orig.tar.xz" "$release/velmora_$version.debian.tar.xz" "$dsc" "$root/build/"
in_root() {
    chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LC_ALL=C.UTF-8 HOME=/root "$@"
}
check "apt-get build-dep installs what debian/control names" \
    'in_root apt-get update -q > "$work/build-dep.log" 2>&1 && in_root apt-get build-dep -y -q "/build/$(basename "$dsc")" >> "$work/build-dep.log" 2>&1 ||
     { tail -n 20 "$work/build-dep.log"; false; }'
# The build as a user of no privilege (the root has no useradd: passwd is
# none of the packages a build needs), the owner of /build.
chown -R 1000:1000 "$root/build"
check "dpkg-source -x and dpkg-buildpackage build it as a user" \
    'in_root HOME=/build setpriv --reuid=1000 --regid=1000 --clear-groups sh -c "cd /build && dpkg-source --no-check -x $(basename "$dsc") velmora-$upstream &&
        cd velmora-$upstream && dpkg-buildpackage -us -uc" > "$work/build.log" 2>&1 ||
     { tail -n 30 "$work/build.log"; false; }'
echo "the root and the build took $((SECONDS - started)) s"
built=$root/build/velmora_${version}_$arch.deb
check "the package built there is the release's, byte for byte" \
    'cmp -s "$built" "$release/velmora_${version}_$arch.deb"'
if [[ -f "$built" ]] && ! cmp -s "$built" "$release/velmora_${version}_$arch.deb" && command -v diffoscope > /dev/null; then
    diffoscope --text - --max-report-size 200000 "$release/velmora_${version}_$arch.deb" "$built" 2>&1 |
        head -n 80 | sed 's/^/    /'
fi

for package in "$dsc" "$built"; do
    lintian_judge "$package"
    check "lintian --pedantic on $(basename "$package"): only the tags the README explains" \
        '[[ -f "$package" && -z "$lintian_unexpected" ]]'
    [[ -z "$lintian_unexpected" ]] || printf '%s\n' "$lintian_unexpected" | sed 's/^/    /'
done

# autopkgtest in the same root, once the build is done: the package and its
# tests' dependencies installed there, the tests run from the source
# package unpacked afresh, as a user made for them.
started=$SECONDS
check "autopkgtest passes on the built package" \
    'in_root apt-get install -y -q autopkgtest passwd > "$work/autopkgtest.log" 2>&1 &&
     in_root useradd --create-home tester &&
     in_root autopkgtest --user=tester "/build/$(basename "$built")" "/build/$(basename "$dsc")" -- null \
        >> "$work/autopkgtest.log" 2>&1 || { tail -n 40 "$work/autopkgtest.log"; false; }'
echo "autopkgtest took $((SECONDS - started)) s"
finish_checks
