#!/usr/bin/env bash
# Builds Velmora for 64-bit Windows and tests it under Wine: freeglut from
# Debian's own source package, static, then velmora.exe and its tests with
# MinGW-w64, all in build-windows/; packs the ZIP a Windows user unpacks,
# and runs the Windows tests (the pure tests under Wine, and the window
# tests against velmora.exe under Wine on an X server of their own).
set -euo pipefail
# shellcheck source=lib/helpers.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/helpers.sh"

# MinGW-w64's C and C++ compilers with POSIX threads (GoogleTest's threads
# need them), icoutils for the program's icon, unzip to look into the ZIP,
# Debian's own GoogleTest sources to build for Windows; for the native
# harness of the window tests GoogleTest, the X server, X11's window tools
# and openbox, under which the window manager's tests run.
windows_packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix icoutils unzip googletest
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
# fetch_freeglut_source DIR: freeglut's source from Debian's own source
# package, through an apt configuration of its own under DIR: the system's
# package sources, as deb-src entries, and lists and downloads kept in DIR,
# so that /etc/apt stays as it is. apt checks the archive's signatures and
# the files' checksums. Sets velmora_freeglut_source to the unpacked tree;
# a tree already there is used as it is.
fetch_freeglut_source() {
    local dir=$1
    local found
    found=$(find "$dir/source" -maxdepth 1 -type d -name 'freeglut-*' 2> /dev/null | head -n 1) || true
    if [[ -n "$found" ]]; then
        velmora_freeglut_source=$found
        return 0
    fi
    echo "fetching freeglut's source package"
    local apt=$dir/apt
    rm -rf "$apt" "$dir/source"
    mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial" "$dir/source"
    local list
    for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        if [[ -f "$list" ]]; then
            sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$list"
        fi
    done > "$apt/sources.list.d/system-sources.list"
    for list in /etc/apt/sources.list.d/*.sources; do
        if [[ -f "$list" ]]; then
            sed 's/^Types:.*/Types: deb-src/' "$list" > "$apt/sources.list.d/$(basename "$list")"
        fi
    done
    cat > "$apt/apt.conf" << CONF
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$apt/sources.list.d";
Dir::State::Lists "$apt/lists";
Dir::Cache "$apt/cache";
CONF
    # apt downloads as its own user where it may write.
    if [[ $(id -u) -eq 0 ]] && id _apt > /dev/null 2>&1; then
        chown -R _apt "$apt/lists" "$dir/source"
    fi
    local output
    output=$(APT_CONFIG=$apt/apt.conf apt-get update 2>&1) || true
    if ! (cd "$dir/source" && APT_CONFIG=$apt/apt.conf apt-get source -q freeglut > ../source.log 2>&1); then
        # A mirror may carry the upstream tarball of a release's source but
        # not the Debian parts (the .dsc and the packaging): apt keeps only
        # the files whose checksums match the signed index, so the upstream
        # tarball alone is still checked, and builds for Windows as it is.
        local tarball
        tarball=$(find "$dir/source" -maxdepth 1 -name 'freeglut_*.orig.tar.*' | head -n 1)
        if [[ -z "$tarball" ]] || ! tar -xf "$tarball" -C "$dir/source"; then
            printf '%s\n' "$output" >&2
            cat "$dir/source.log" >&2
            echo "could not fetch freeglut's source package" >&2
            exit 1
        fi
        echo "the package sources give only freeglut's upstream tarball, checked by apt: $(basename "$tarball")"
    fi
    velmora_freeglut_source=$(find "$dir/source" -maxdepth 1 -type d -name 'freeglut-*' | head -n 1)
}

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
    log=$out/freeglut/build.log
    : > "$log"
    logged "$log" cmake -S "$velmora_freeglut_source" -B "$out/freeglut/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$freeglut_prefix" \
        -DFREEGLUT_BUILD_SHARED_LIBS=OFF -DFREEGLUT_BUILD_STATIC_LIBS=ON -DFREEGLUT_BUILD_DEMOS=OFF \
        -DFREEGLUT_REPLACE_GLUT=ON
    logged "$log" cmake --build "$out/freeglut/build" -j "$(nproc)"
    logged "$log" cmake --install "$out/freeglut/build"
fi

build_velmora "$out" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DFreeGLUT_DIR="$freeglut_prefix/lib/cmake/FreeGLUT" \
    "${velmora_strict_options[@]}" -DVELMORA_BUILD_TESTS=ON
(cd "$out" && : > cpack.log && logged cpack.log cpack -G ZIP)
# shellcheck source=../cmake/project-facts.sh.in
source "$out/project-facts.sh"
echo "packed $out/velmora-$velmora_version-windows-x86_64.zip"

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
build_window_harness "$out/harness" -DVELMORA_WINDOWS_PROGRAM="$out/velmora.exe"
echo "running the Windows tests: the window suite against velmora.exe under Wine"
run_ctest "$out/harness" -L '^wine$' "$@"
