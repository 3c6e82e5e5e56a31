# shellcheck shell=bash
# Configuring and building Velmora into a build folder, with what building
# and running the program needs: the compiler and CMake, freeglut, Mesa's
# libGL and its software renderer, Xlib; and for the scripts' window tool
# XTest and libpng; gettext, whose msgfmt puts the catalogues' translations
# into the desktop entry and the metainfo (by the metainfo's rules, which
# come with appstream), and po4a, which puts them into the manual page.
# Running the tests with CTest. Sourced, after packages.sh.

velmora_build_packages=(
    build-essential cmake pkg-config
    libglut-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri
    libx11-dev libxtst-dev libpng-dev gettext appstream po4a
)

# The Linux build that every script shares, build/, always by the same
# compiler: a script that named another would have CMake throw the folder's
# cache away, and with it the options that another script had set.
velmora_native_build=${velmora_root:?}/build
velmora_native_compiler=g++

# The builds' options under CI (CI=true): any compiler warning fails them.
velmora_strict_options=()
if [[ "${CI:-}" == true ]]; then
    # shellcheck disable=SC2034 # read by the scripts that source this
    velmora_strict_options=(-DVELMORA_WERROR=ON)
fi

# logged LOG COMMAND...: runs the command with its output added to LOG; when
# it fails, shows the log and ends the script.
logged() {
    local log=$1
    shift
    "$@" >> "$log" 2>&1 || {
        cat "$log" >&2
        echo "failed: $*; the full log is $log" >&2
        exit 1
    }
}

# configure_and_build [--wrapper=COMMAND] [--targets="T..."] DIR [cmake
# options...]: configures the project into DIR (through the wrapper, such as
# emcmake, when given) and builds it (only the targets, when given); the
# output goes to DIR/build.log, shown when a step fails.
configure_and_build() {
    local configure=(cmake)
    local targets=()
    while [[ "$1" == --* ]]; do
        case "$1" in
        --wrapper=*) configure=("${1#--wrapper=}" cmake) ;;
        --targets=*) read -r -a targets <<< "${1#--targets=}" ;;
        esac
        shift
    done
    local dir=$1
    shift
    echo "building in $dir"
    forget_cache_of_another_compiler "$dir" "$@"
    mkdir -p "$dir"
    : > "$dir/build.log"
    logged "$dir/build.log" "${configure[@]}" -S "${velmora_root:?}" -B "$dir" "$@"
    local build_command=(cmake --build "$dir" -j "$(nproc)")
    ((${#targets[@]} == 0)) || build_command+=(--target "${targets[@]}")
    logged "$dir/build.log" "${build_command[@]}"
}

# build_window_harness DIR [cmake options...]: a native build of what the
# window tests need to test another build's program (velmora.exe under
# Wine, an arm64 velmora under qemu-user), named in the options: the tests'
# harness, the window tool, and the Linux program whose pictures the other
# must match.
build_window_harness() {
    local dir=$1
    shift
    configure_and_build --targets="velmora velmora_xtool velmora_window_tests velmora_desktop_window_tests" "$dir" \
        -DCMAKE_CXX_COMPILER="$velmora_native_compiler" "${velmora_strict_options[@]}" -DVELMORA_BUILD_TESTS=ON "$@"
}

# forget_cache_of_another_compiler DIR [cmake options...]: when the options
# name a C++ compiler other than the one DIR was configured with, removes
# DIR's cache, saying so. CMake would otherwise throw the cache away itself
# while it configures, and go on without the options given along with the
# compiler (the tests then left out, and nothing said).
forget_cache_of_another_compiler() {
    local dir=$1
    shift
    local cache=$dir/CMakeCache.txt
    [[ -f "$cache" ]] || return 0
    local option wanted=""
    for option in "$@"; do
        [[ "$option" == -DCMAKE_CXX_COMPILER=* ]] && wanted=${option#-DCMAKE_CXX_COMPILER=}
    done
    [[ -n "$wanted" ]] || return 0
    local cached
    # The cache holds the compiler as CMake found it (a full path) or, once
    # the same option has been given again, as the option named it.
    cached=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$cache")
    [[ "$cached" == /* || -z "$cached" ]] || cached=$(command -v "$cached" || echo "$cached")
    [[ "$wanted" == /* ]] || wanted=$(command -v "$wanted" || echo "$wanted")
    if [[ "$cached" != "$wanted" ]]; then
        echo "$dir was configured with ${cached:-another compiler}: configuring it afresh with $wanted"
        rm -rf "$cache" "$dir/CMakeFiles"
    fi
}

# build_velmora DIR [cmake options...]: the build's packages, then the build.
build_velmora() {
    install_packages_not_yet_installed "${velmora_build_packages[@]}"
    configure_and_build "$@"
}

# build_native [cmake options...]: the shared Linux build, build/, with what
# the calling script asks for besides the program (the window tool, the
# tests, the benchmark); what earlier scripts asked for stays.
build_native() {
    build_velmora "$velmora_native_build" -DCMAKE_CXX_COMPILER="$velmora_native_compiler" "$@"
}

# run_ctest DIR [ctest options...]: the tests registered in DIR, each with
# its output shown when it fails; a run that finds no test fails.
run_ctest() {
    local dir=$1
    shift
    (cd "$dir" && ctest --output-on-failure --no-tests=error --timeout 300 "$@")
}
