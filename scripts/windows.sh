#!/usr/bin/env bash
# Builds Velmora for 64-bit Windows and tests it under Wine: freeglut from
# Debian's own source package, static, then velmora.exe and its tests with
# MinGW-w64, all in build-windows/; packs the ZIP a Windows user unpacks
# and the MSI a school's IT deploys, and runs the Windows tests (the pure
# tests under Wine, the window tests against velmora.exe under Wine on an X
# server of their own, and the MSI under Wine's msiexec).
set -euo pipefail
# shellcheck source=lib/all.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/all.sh"

# Besides what the Windows build needs (scripts/lib/windows-build.sh),
# Debian's own GoogleTest sources to build for Windows; for the native
# harness of the window tests GoogleTest, the X server, X11's window tools
# and openbox, under which the window manager's tests run.
windows_packages=("${velmora_windows_build_packages[@]}" googletest
    libgtest-dev libgmock-dev "${velmora_xserver_packages[@]}" x11-utils openbox)
# Wine runs what they build. It is the one part that a Debian release can be
# without (testing has dropped it at times): there the ZIP is still built and
# checked, and the tests that run Windows code are left out, saying so.
wine_packages=(wine wine64)
install_packages_not_yet_installed "${velmora_build_packages[@]}" "${windows_packages[@]}"
if command -v wine > /dev/null || ! release_lacks_package wine; then
    install_packages_not_yet_installed "${wine_packages[@]}"
    with_wine=true
else
    with_wine=false
fi
out=$velmora_root/build-windows
mkdir -p "$out"

# Wine keeps its own Windows installation in the build folder, never in
# the user's ~/.wine; made quietly, without the Mono and Gecko installers,
# which Debian does not ship and which the program does not need, and
# without the menu builder, which would copy the MSI's Start-menu shortcut
# into the user's own desktop menu. Of Wine's own messages only its errors,
# which a failing test then shows.
export WINEPREFIX=$out/wine
export WINEDEBUG=-all,err+all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

build_freeglut_for_windows "$out/freeglut"

build_velmora "$out" -DCMAKE_TOOLCHAIN_FILE="$velmora_windows_toolchain" -DFreeGLUT_DIR="$velmora_freeglut_config" \
    "${velmora_strict_options[@]}" -DVELMORA_BUILD_TESTS=ON
pack_windows "$out"
# shellcheck source=../cmake/project-facts.sh.in
source "$out/project-facts.sh"
echo "packed $out/velmora-$velmora_version-windows-x86_64.zip and $out/velmora-$velmora_version-x64.msi"

# The MSI of Velmora 1.2.0 as it was released, built from the commit it
# was released from, for the test of the upgrade from it under Wine: its
# own sources, tables and files, with the freeglut built above (Debian's
# 3.4, as then). Built once into build-windows/; git archive needs the
# checkout's history, which a clone has and a shallow one may not.
released_commit=26d99d48b7d96fb2d109277bdc453af3a341f8fe
released=$out/velmora-1.2.0
released_msi=$released/build/velmora-1.2.0-x64.msi
if [[ "$with_wine" == true && ! -f "$released_msi" ]]; then
    if ! command -v git > /dev/null || ! git -C "$velmora_root" rev-parse --git-dir > /dev/null 2>&1; then
        echo "the test of the upgrade from Velmora 1.2.0 builds 1.2.0 from its commit ($released_commit), with git, from this checkout's history: run this from a git clone of Velmora, with git installed" >&2
        exit 1
    elif ! git -C "$velmora_root" cat-file -e "$released_commit^{commit}" 2> /dev/null; then
        echo "the commit of Velmora 1.2.0 ($released_commit) is not in this clone's history, and the test of the upgrade from 1.2.0 builds from it: fetch the whole history (git fetch --unshallow)" >&2
        exit 1
    fi
    echo "building the MSI of Velmora 1.2.0 from its commit, ${released_commit:0:7}"
    rm -rf "$released"
    mkdir -p "$released/source" "$released/build"
    git -C "$velmora_root" archive "$released_commit" | tar -x -C "$released/source"
    : > "$released/build/build.log"
    logged "$released/build/build.log" cmake -S "$released/source" -B "$released/build" \
        -DCMAKE_TOOLCHAIN_FILE="$released/source/cmake/mingw-w64-x86_64.cmake" -DFreeGLUT_DIR="$velmora_freeglut_config"
    logged "$released/build/build.log" cmake --build "$released/build" -j "$(nproc)" --target velmora_msi
fi

if [[ "$with_wine" != true ]]; then
    echo "this Debian release has no Wine: only the package is checked; the Windows tests under Wine are left out"
    run_ctest "$out" -L '^package$' "$@"
    exit 0
fi

# Wine's server and its Windows services kept running for the whole run,
# instead of started anew for every test program. They are started here
# with no output to hold: ctest waits for every process that holds a test's
# output, and Wine's services, once started by a test, would hold it. They
# start on an X server of the test fixture's size, since Wine takes the
# screen's size from the X server its services first meet (with none, Wine
# 10 settles on 1024x768, and fullscreen is then that size); the tests'
# programs open their windows on the fixture's own server all the same.
start_own_xvfb
wineserver -p 60 > /dev/null 2>&1 < /dev/null &
# shellcheck disable=SC2016 # expanded when the script exits
at_exit 'wineserver -k 2> /dev/null || true'
"$velmora_root/scripts/lib/under-wine.sh" wineboot > /dev/null 2>&1 < /dev/null
echo "running the Windows tests under Wine: the package, the pure tests and the real-GL tests"
run_ctest "$out" "$@"
# The window suite opens its windows on a server of its own.
unset DISPLAY

# The window tests from a native build of the harness, with the Linux build
# whose pictures velmora.exe must match.
build_window_harness "$out/harness" -DVELMORA_WINDOWS_PROGRAM="$out/velmora.exe" \
    -DVELMORA_WINDOWS_INSTALLERS="$out/velmora-$velmora_version-x64.msi;$released_msi;$out/tests/velmora-1.1.0-x64.msi"
# and the tests of velmora.exe on a scaled desktop, which only this harness has.
logged "$out/harness/build.log" cmake --build "$out/harness" -j "$(nproc)" --target velmora_scaled_window_tests
echo "running the Windows tests: the window suite against velmora.exe under Wine"
run_ctest "$out/harness" -L '^wine$' "$@"
