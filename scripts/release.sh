#!/usr/bin/env bash
# Builds every release file of this checkout into release/ (or the folder
# given), with their SHA256SUMS: the Debian source package and the binary
# packages built from it for amd64 and arm64,
# the Windows ZIP and MSI, and the page. Each comes from a build of the
# program alone, made afresh in build-release/ (or VELMORA_RELEASE_BUILD),
# so that anyone who runs this on the same commit gets the same bytes (the
# MSI but for its summary; the README says what differs and why).
# OUT may be new, empty or an earlier release of this command, which the
# new one replaces only once every file is made; the command checks its
# folders and what it needs to install before it builds anything.
#   bash scripts/release.sh [OUT]
set -euo pipefail
# shellcheck source=lib/all.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/all.sh"

# One folder's path at most, not empty and not an option's.
if (($# > 1)) || [[ $# -eq 1 && ("$1" == "" || "$1" == -*) ]]; then
    release_refuse "usage: bash scripts/release.sh [OUT], OUT the release's folder (release/ when none is given)"
fi
release=$(realpath -m "${1:-$velmora_root/release}")
builds=$(realpath -m "${VELMORA_RELEASE_BUILD:-$velmora_root/build-release}")
# Files are packed with the modes that the build gives them, not the
# builder's umask, as Debian's own package builds do.
umask 022

# The packages' tools (dpkg-source and dpkg-buildpackage with debhelper;
# dpkg-shlibdeps reads the Depends), and every platform's build, the page's
# among them.
release_packages=("${velmora_build_packages[@]}" "${velmora_debian_packages[@]}" file
    "${velmora_windows_build_packages[@]}" "${velmora_arm64_build_packages[@]}" "${velmora_page_packages[@]}")
check_release_folders "$release" "$builds"
start_release_folder "$release"
out=$velmora_release_new
check_release_can_install "${release_packages[@]}"
# Each build starts from nothing: what an earlier one left (another
# version's cache, a stale object) cannot reach the release.
start_release_builds "$builds"
add_arm64_architecture
install_packages_not_yet_installed "${release_packages[@]}"

# The Debian source package, and the binary packages built from it by
# dpkg-buildpackage as Debian's builders build them: amd64 with the tests
# that need no display, arm64 cross-built, its tests left to arm64.sh.
make_debian_source "$builds/source"
build_debian_binary "$velmora_dsc" "$builds/amd64"
build_debian_binary "$velmora_dsc" "$builds/arm64" --host-arch=arm64 --build-profiles=cross,nocheck

build_freeglut_for_windows "$builds/freeglut"
configure_and_build "$builds/windows" -DCMAKE_TOOLCHAIN_FILE="$velmora_windows_toolchain" \
    -DFreeGLUT_DIR="$velmora_freeglut_config"
pack_windows "$builds/windows"

build_page "$builds/web"

# shellcheck source=../cmake/project-facts.sh.in
source "$builds/web/project-facts.sh"
v=$velmora_version
cp "$builds/source/velmora_$v.orig.tar.xz" "$builds/source/velmora_$v-1.dsc" "$builds/source/velmora_$v-1.debian.tar.xz" \
    "$builds/amd64/velmora_${v}-1_amd64.deb" "$builds/arm64/velmora_${v}-1_arm64.deb" \
    "$builds/windows/velmora-$v-windows-x86_64.zip" "$builds/windows/velmora-$v-x64.msi" "$out/"
cp "$builds/web/velmora.html" "$out/velmora-$v.html"
# The sums in one order whatever the builder's locale: the names' bytes
# (a shell's * sorts by the locale's collation, which puts the ZIP first
# under C and the amd64 package first under de_DE).
mapfile -d '' release_files < <(cd "$out" && printf '%s\0' * | LC_ALL=C sort -z)
(cd "$out" && sha256sum -- "${release_files[@]}" > SHA256SUMS)
finish_release_folder "$release"
echo "the release files of Velmora $v, in $release:"
sed 's/^/    /' "$release/SHA256SUMS"
