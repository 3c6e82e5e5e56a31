#!/usr/bin/env bash
# Builds Velmora for 64-bit Arm Linux (the Raspberry Pi's Debian for arm64)
# with Debian's cross toolchain and arm64 libraries, in build-arm64/, packs
# its Debian package, and tests it here under qemu-user: the pure, unit and
# call tests built for arm64; the package as the install check judges it
# (lintian among them); and the window suite, from a native build of its
# harness, against the packaged program, whose pictures must be the native
# build's to the pixel. Every arm64 program is drawn by Mesa's softpipe and
# ended by SIGKILL at a time limit (cmake/aarch64-linux-gnu.cmake says why).
set -euo pipefail
# shellcheck source=lib/all.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/all.sh"

# Besides what the arm64 build needs (scripts/lib/arm64-build.sh), Debian's
# GoogleTest sources to build for arm64, and qemu-user to run what is built.
arm64_packages=("${velmora_arm64_build_packages[@]}" qemu-user googletest)
# The native side: GoogleTest for the window tests' harness, the X server
# and X11's tools, and the install check's judges (as scripts/test.sh's).
native_packages=(libgtest-dev libgmock-dev "${velmora_xserver_packages[@]}" x11-utils
    groff-base desktop-file-utils dpkg-dev file lintian appstream imagemagick)
add_arm64_architecture
install_packages_not_yet_installed "${velmora_build_packages[@]}" "${native_packages[@]}" "${arm64_packages[@]}"

out=$velmora_root/build-arm64
build_velmora "$out" -DCMAKE_TOOLCHAIN_FILE="$velmora_arm64_toolchain" \
    "${velmora_strict_options[@]}" -DVELMORA_BUILD_TESTS=ON
file -b "$out/velmora"
echo "running the arm64 tests under qemu-user: the pure, unit and call tests"
run_ctest "$out" "$@"

# The package, as a Raspberry Pi installs it; dpkg-shlibdeps reads the
# arm64 libraries for its Depends.
export DEB_HOST_ARCH=arm64
(cd "$out" && : > cpack.log && logged cpack.log cpack -G DEB)
# shellcheck source=../cmake/project-facts.sh.in
source "$out/project-facts.sh"
package=$out/velmora_${velmora_version}_arm64.deb
[[ -f "$package" ]] || {
    cat "$out/cpack.log" >&2
    echo "cpack made no $package" >&2
    exit 1
}
echo "packed $package: Depends: $(dpkg-deb -f "$package" Depends)"
unpacked=$out/unpacked
rm -rf "$unpacked"
dpkg-deb -x "$package" "$unpacked"

# The window tests' harness and the Linux build whose pictures the arm64
# program must match, natively.
harness=$out/harness
build_window_harness "$harness" -DVELMORA_ARM64_PROGRAM="$unpacked/usr/bin/velmora" \
    -DVELMORA_ARM64_LAUNCHER="$out/on-target"

echo "checking the arm64 package as it installs: files, judges, lintian, the program under qemu-user"
VELMORA_LAUNCHER=$out/on-target VELMORA_XTOOL=$harness/tools/velmora_xtool \
    bash "$velmora_root/tests/scripts/install_test.sh" "$out"

echo "running the window suite against the arm64 package's program under qemu-user"
run_ctest "$harness" -L '^arm64$' "$@"
