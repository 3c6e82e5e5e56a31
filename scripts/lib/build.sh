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

# build_velmora DIR [cmake options...]
build_velmora() {
    local dir=$1
    shift
    install_packages_not_yet_installed "${velmora_build_packages[@]}"
    echo "building in $dir"
    cmake -S "${velmora_root:?}" -B "$dir" "$@" > /dev/null
    cmake --build "$dir" -j "$(nproc)" > "$dir/build.log" 2>&1 || {
        cat "$dir/build.log" >&2
        echo "build failed; the full log is $dir/build.log" >&2
        exit 1
    }
}
