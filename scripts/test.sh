#!/usr/bin/env bash
# Sets everything up, builds and runs the whole test suite through CTest, on
# a plain build with GCC and on a sanitizer build with Clang. The suite
# starts X servers of its own. Under CI (CI=true) warnings are errors. Then
# the Windows build and its tests under Wine (scripts/windows.sh), the page
# for browsers and its tests (scripts/web.sh), the arm64 build for the
# Raspberry Pi, tested under qemu-user (scripts/arm64.sh), and the release
# files (scripts/release.sh), rebuilt and compared, held against the record
# of their version when it is released already, with lintian and piuparts
# on the Debian packages, and the source package built in a clean root,
# linted and tested by autopkgtest.
set -euo pipefail
# shellcheck source=lib/all.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/all.sh"

# Clang for the sanitizer build (its runtime below), GoogleTest and Google
# Benchmark, the X server with X11's tools (xprop, xwininfo, xhost), the
# desktops the suite runs the program under (openbox, GNOME's mutter with a
# D-Bus session, i3; and, as Wayland compositors with Xwayland, mutter and
# sway), valgrind, the packaging tools and their judges (cpack's DEB
# generator needs file; groff renders the manual page; lintian,
# appstreamcli, desktop-file-validate), ImageMagick for the icons' checks,
# gnuplot and jq for the benchmark's plot, and shellcheck for the scripts.
test_packages=(
    clang libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth x11-utils x11-xserver-utils valgrind
    openbox mutter dbus-x11 i3-wm sway xwayland
    groff-base desktop-file-utils dpkg-dev file lintian appstream
    imagemagick gnuplot-nox jq shellcheck
)
# Node.js for the catalogues' checks (po/*.mjs).
command -v node > /dev/null || test_packages+=(nodejs)
install_packages_not_yet_installed "${velmora_build_packages[@]}" "${test_packages[@]}"
# Clang's sanitizer runtime is packaged by Clang's version (only recommended
# by its compiler package, which apt may be told to skip).
clang_major=$(clang -dumpversion 2> /dev/null | cut -d. -f1)
[[ -z "$clang_major" ]] || install_packages_not_yet_installed "libclang-rt-$clang_major-dev"
build_native "${velmora_strict_options[@]}" -DVELMORA_BUILD_TESTS=ON -DVELMORA_BUILD_BENCH=ON
echo "running the tests"
run_ctest "$velmora_native_build" "$@"

# The same suite again, built by the other compiler, with AddressSanitizer
# and UndefinedBehaviorSanitizer: any report fails its test.
build_velmora "$velmora_root/build-sanitize" -DCMAKE_CXX_COMPILER=clang++ "${velmora_strict_options[@]}" \
    -DVELMORA_BUILD_TESTS=ON -DVELMORA_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "running the tests on the sanitizer build"
run_ctest "$velmora_root/build-sanitize" "$@"

# The Windows build, cross-built, and its tests under Wine.
bash "$velmora_root/scripts/windows.sh" "$@"

# The page for browsers, and its tests in Chromium and Firefox ESR.
bash "$velmora_root/scripts/web.sh"

# The arm64 build and package for the Raspberry Pi, tested under qemu-user.
bash "$velmora_root/scripts/arm64.sh" "$@"

# The release files, as scripts/release.sh makes them into release/, built
# again elsewhere and otherwise (a folder with spaces, German from Debian's
# locales) and compared byte for byte (diffoscope says where two differ),
# and kept whole by runs that fail into its folder; then Debian's own
# checks of the release's packages: lintian on both, and piuparts on the
# amd64 one in a fresh chroot of this release.
install_packages_not_yet_installed diffoscope-minimal piuparts debootstrap msitools locales
bash "$velmora_root/scripts/release.sh"
echo "building the release files again, and comparing"
bash "$velmora_root/tests/scripts/reproducible_release_test.sh" "$velmora_root/release"
echo "failing into that release's folder, which must keep it"
bash "$velmora_root/tests/scripts/release_failed_run_test.sh" "$velmora_root/release"
# shellcheck source=../cmake/project-facts.sh.in
source "$velmora_native_build/project-facts.sh"
# A version already released keeps the files it was released with
# (releases/ records them).
bash "$velmora_root/tests/scripts/released_files_test.sh" "$velmora_root/release" "$velmora_version"
echo "running lintian on the release's packages, and piuparts on the amd64 one"
bash "$velmora_root/tests/scripts/debian_checks_test.sh" "$velmora_root/release/velmora_${velmora_version}-1_amd64.deb" \
    "$velmora_root/release/velmora_${velmora_version}-1_arm64.deb"

# The release's source package built as Debian's builders build it, in a
# fresh minimal root with only what debian/control names; lintian on it
# and autopkgtest there; the package must be the release's amd64 one.
install_packages_not_yet_installed mmdebstrap
echo "building the release's source package in a clean root"
started=$SECONDS
bash "$velmora_root/tests/scripts/clean_root_build_test.sh" "$velmora_root/release"
echo "the clean-root build and its checks took $((SECONDS - started)) s"
