# shellcheck shell=bash
# Building for 64-bit Arm Linux (the Raspberry Pi's Debian for arm64) with
# Debian's cross toolchain and arm64 libraries, through multiarch. Sourced,
# after packages.sh.

# The cross compilers, the program's libraries for arm64 (with Mesa's
# renderers, which the tests draw with under emulation) and the target's
# pkg-config. Multiarch wants the same version of a library on both sides,
# so apt may upgrade this machine's own copies.
# shellcheck disable=SC2034 # read by the scripts that source this
velmora_arm64_build_packages=(crossbuild-essential-arm64
    libglut-dev:arm64 libgl-dev:arm64 libglu1-mesa-dev:arm64 libgl1-mesa-dri:arm64
    libx11-dev:arm64 libxtst-dev:arm64 libpng-dev:arm64 pkgconf:arm64)
# shellcheck disable=SC2034 # read by the scripts that source this
velmora_arm64_toolchain=${velmora_root:?}/cmake/aarch64-linux-gnu.cmake

# add_arm64_architecture: arm64 among dpkg's architectures, so that apt
# installs arm64 packages beside this machine's own.
add_arm64_architecture() {
    grep -qx arm64 <<< "$(dpkg --print-foreign-architectures)" && return 0
    echo "adding arm64 to dpkg's architectures"
    local sudo=()
    [[ $(id -u) -eq 0 ]] || sudo=(sudo)
    "${sudo[@]}" dpkg --add-architecture arm64
}
