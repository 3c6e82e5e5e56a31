#!/usr/bin/env bash
# Builds every release file of this checkout into release/ (or the folder
# given), with their SHA256SUMS: the Debian packages for amd64 and arm64,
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

# The packages' tools (cpack's DEB generator needs file, and dpkg-shlibdeps
# reads the Depends), and every platform's build, the page's among them.
release_packages=("${velmora_build_packages[@]}" dpkg-dev file "${velmora_windows_build_packages[@]}"
    "${velmora_arm64_build_packages[@]}" "${velmora_page_packages[@]}")
check_release_folders "$release" "$builds"
start_release_folder "$release"
out=$velmora_release_new
check_release_can_install "${release_packages[@]}"
# Each build starts from nothing: what an earlier one left (another
# version's cache, a stale object) cannot reach the release.
start_release_builds "$builds"
add_arm64_architecture
install_packages_not_yet_installed "${release_packages[@]}"

configure_and_build "$builds/linux" -DCMAKE_CXX_COMPILER="$velmora_native_compiler"
pack_deb "$builds/linux"

configure_and_build "$builds/arm64" -DCMAKE_TOOLCHAIN_FILE="$velmora_arm64_toolchain"
DEB_HOST_ARCH=arm64 pack_deb "$builds/arm64"

build_freeglut_for_windows "$builds/freeglut"
configure_and_build "$builds/windows" -DCMAKE_TOOLCHAIN_FILE="$velmora_windows_toolchain" \
    -DFreeGLUT_DIR="$velmora_freeglut_config"
pack_windows "$builds/windows"

build_page "$builds/web"

# shellcheck source=../cmake/project-facts.sh.in
source "$builds/linux/project-facts.sh"
v=$velmora_version
cp "$builds/linux/velmora_${v}_amd64.deb" "$builds/arm64/velmora_${v}_arm64.deb" \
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
