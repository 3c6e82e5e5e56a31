#!/usr/bin/env bash
# Builds Velmora for 64-bit Windows and tests it under Wine: freeglut from
# Debian's own source package, static, then velmora.exe and its tests with
# MinGW-w64, all in build-windows/; packs the ZIP a Windows user unpacks,
# and runs the Windows tests (the pure tests under Wine, and the window
# tests against velmora.exe under Wine on an X server of their own).
set -euo pipefail
# shellcheck source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing_packages
# Wine is the one part that a Debian release can be without (testing has
# dropped it at times): there the ZIP is still built and checked, and the
# tests that run Windows code are left out, saying so.
windows_packages=()
for package in "${velmora_windows_packages[@]}"; do
    [[ "$package" == wine* ]] || windows_packages+=("$package")
done
install_packages_not_yet_installed "${windows_packages[@]}"
if command -v wine > /dev/null || ! release_lacks_package wine; then
    install_packages_not_yet_installed wine wine64
    with_wine=true
else
    with_wine=false
fi
out=$velmora_root/build-windows
mkdir -p "$out"
toolchain=$velmora_root/cmake/mingw-w64-x86_64.cmake

# Wine keeps its own Windows installation in the build folder, never in
# the user's ~/.wine; made quietly, without the Mono and Gecko installers,
# which Debian does not ship and which the program does not need. Of Wine's
# own messages only its errors, which a failing test then shows.
export WINEPREFIX=$out/wine
export WINEDEBUG=-all,err+all
export WINEDLLOVERRIDES="mscoree,mshtml="

fetch_freeglut_source "$out/freeglut"
freeglut_prefix=$out/freeglut/install
if [[ ! -f "$freeglut_prefix/lib/cmake/FreeGLUT/FreeGLUTConfig.cmake" ]]; then
    echo "building freeglut for Windows"
    if ! {
        cmake -S "$velmora_freeglut_source" -B "$out/freeglut/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
            -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$freeglut_prefix" \
            -DFREEGLUT_BUILD_SHARED_LIBS=OFF -DFREEGLUT_BUILD_STATIC_LIBS=ON -DFREEGLUT_BUILD_DEMOS=OFF \
            -DFREEGLUT_REPLACE_GLUT=ON > "$out/freeglut/build.log" 2>&1 &&
            cmake --build "$out/freeglut/build" -j "$(nproc)" >> "$out/freeglut/build.log" 2>&1 &&
            cmake --install "$out/freeglut/build" >> "$out/freeglut/build.log" 2>&1
    }; then
        cat "$out/freeglut/build.log" >&2
        echo "the freeglut build failed; its log is $out/freeglut/build.log" >&2
        exit 1
    fi
fi

strict=()
[[ "${CI:-}" == true ]] && strict=(-DVELMORA_WERROR=ON)
build_velmora "$out" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DFreeGLUT_DIR="$freeglut_prefix/lib/cmake/FreeGLUT" \
    "${strict[@]}" -DVELMORA_BUILD_TESTS=ON
(cd "$out" && cpack -G ZIP > cpack.log 2>&1) || {
    cat "$out/cpack.log" >&2
    exit 1
}
# shellcheck source=../cmake/project-facts.sh.in
source "$out/project-facts.sh"
echo "packed $out/velmora-$velmora_version-windows-x86_64.zip"

if [[ "$with_wine" != true ]]; then
    echo "this Debian release has no Wine: only the package is checked; the Windows tests under Wine are left out"
    (cd "$out" && ctest --output-on-failure --timeout 300 -R '^windows\.package' "$@")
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
wine wineboot > /dev/null 2>&1 < /dev/null
echo "running the Windows tests under Wine: the package, the pure tests and the real-GL unit tests"
(cd "$out" && ctest --output-on-failure --timeout 300 "$@")
# The window suite opens its windows on a server of its own.
unset DISPLAY

# The window tests from a native build of the harness, with the Linux build
# whose pictures velmora.exe must match.
harness=$out/harness
echo "building the window tests' harness in $harness"
mkdir -p "$harness"
cmake -S "$velmora_root" -B "$harness" -DCMAKE_CXX_COMPILER=g++ "${strict[@]}" -DVELMORA_BUILD_TESTS=ON \
    -DVELMORA_WINDOWS_PROGRAM="$out/velmora.exe" > /dev/null
cmake --build "$harness" -j "$(nproc)" --target velmora velmora_window_tests > "$harness/build.log" 2>&1 || {
    cat "$harness/build.log" >&2
    exit 1
}
echo "running the Windows tests: the window suite against velmora.exe under Wine"
(cd "$harness" && ctest --output-on-failure --timeout 300 -R '^wine\.' "$@")
