# Shared by the scripts: install what is missing from Debian's packages and
# configure and build into build/. Sourced, not run.

velmora_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Build tools, freeglut, Mesa's libGL with its software renderer, the test
# libraries and the X server with XTest for the tests and screenshots.
velmora_packages=(
    build-essential cmake pkg-config
    freeglut3-dev libgl1-mesa-dev libgl1-mesa-dri libglu1-mesa-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libx11-dev libxtst-dev libpng-dev
    xvfb xauth valgrind
)

install_missing_packages() {
    local missing=()
    local package
    for package in "${velmora_packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2> /dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    if [[ ${#missing[@]} -eq 0 ]]; then
        return 0
    fi
    echo "installing missing packages: ${missing[*]}"
    local sudo=()
    if [[ $(id -u) -ne 0 ]]; then
        if ! command -v sudo > /dev/null; then
            echo "need root to install ${missing[*]}; run as root or install them first" >&2
            exit 1
        fi
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}" > /dev/null
}

# build_velmora DIR [cmake options...]
build_velmora() {
    local dir=$1
    shift
    echo "building in $dir"
    cmake -S "$velmora_root" -B "$dir" "$@" > /dev/null
    cmake --build "$dir" -j "$(nproc)" > "$dir/build.log" 2>&1 || {
        cat "$dir/build.log" >&2
        echo "build failed; the full log is $dir/build.log" >&2
        exit 1
    }
}
