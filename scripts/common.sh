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
    groff-base desktop-file-utils dpkg-dev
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

# start_xvfb_unless_display: when $DISPLAY is unset, starts an Xvfb on a free
# display, exports DISPLAY and stops it again when the calling script exits.
start_xvfb_unless_display() {
    [[ -n "${DISPLAY:-}" ]] && return 0
    velmora_xvfb_number=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$velmora_xvfb_number" > /dev/null 2>&1 &
    velmora_xvfb_pid=$!
    trap 'kill $velmora_xvfb_pid 2> /dev/null || true; rm -f "$velmora_xvfb_number"' EXIT
    for _ in $(seq 1 100); do
        [[ -s "$velmora_xvfb_number" ]] && break
        sleep 0.1
    done
    if [[ ! -s "$velmora_xvfb_number" ]]; then
        echo "Xvfb did not start" >&2
        exit 1
    fi
    export DISPLAY=":$(tr -d '[:space:]' < "$velmora_xvfb_number")"
    echo "started Xvfb on $DISPLAY"
}
