# shellcheck shell=bash
# Configuring and building Velmora into a build folder, with what building
# and running the program needs: the compiler and CMake, freeglut, Mesa's
# libGL and its software renderer, and for the scripts' window tool (built
# with the program) Xlib, XTest and libpng. Sourced, after packages.sh.

velmora_build_packages=(
    build-essential cmake pkg-config
    libglut-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri
    libx11-dev libxtst-dev libpng-dev
)

# The builds' options under CI (CI=true): any compiler warning fails them.
velmora_strict_options=()
if [[ "${CI:-}" == true ]]; then
    # shellcheck disable=SC2034 # read by the scripts that source this
    velmora_strict_options=(-DVELMORA_WERROR=ON)
fi

# configure_and_build [--wrapper=COMMAND] DIR [cmake options...]: configures
# the project into DIR (through the wrapper, such as emcmake, when given) and
# builds it; the build's output goes to DIR/build.log, shown when it fails.
configure_and_build() {
    local configure=(cmake)
    if [[ "$1" == --wrapper=* ]]; then
        configure=("${1#--wrapper=}" cmake)
        shift
    fi
    local dir=$1
    shift
    echo "building in $dir"
    "${configure[@]}" -S "${velmora_root:?}" -B "$dir" "$@" > /dev/null
    cmake --build "$dir" -j "$(nproc)" > "$dir/build.log" 2>&1 || {
        cat "$dir/build.log" >&2
        echo "build failed; the full log is $dir/build.log" >&2
        exit 1
    }
}

# build_velmora DIR [cmake options...]: the build's packages, then the build.
build_velmora() {
    install_packages_not_yet_installed "${velmora_build_packages[@]}"
    configure_and_build "$@"
}
