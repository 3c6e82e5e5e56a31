# shellcheck shell=bash
# Shared by the scripts: install what is missing from Debian's packages and
# configure and build into build/. Sourced, not run.

velmora_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# at_exit COMMAND: runs the command (a string, as for trap) when the script
# exits; commands run in the reverse order of their registration. One EXIT
# trap runs them all, so that the helpers below and the script that sources
# them each clean up after themselves: a second "trap ... EXIT" would replace
# the first. The script's exit status stays its own.
velmora_exit_commands=()
velmora_run_exit_commands() {
    local i
    for ((i = ${#velmora_exit_commands[@]} - 1; i >= 0; i--)); do
        eval "${velmora_exit_commands[i]}" || true
    done
}
at_exit() {
    velmora_exit_commands+=("$1")
    trap velmora_run_exit_commands EXIT
}

# Build tools and both compilers (GCC, and Clang for the sanitizer build,
# whose runtime is installed below), freeglut, Mesa's libGL with its
# software renderer, the test libraries, the X server with XTest for the
# tests and screenshots, the desktops the suite runs the program under
# (openbox, GNOME's mutter with a D-Bus session, i3; and, as Wayland
# compositors with Xwayland, mutter and sway, with xhost to let root in),
# the packaging tools and their judges (cpack's DEB generator needs file;
# lintian, appstreamcli, desktop-file-validate), ImageMagick for the icons,
# gnuplot for the benchmark's plot and shellcheck for the scripts.
velmora_packages=(
    build-essential clang cmake pkg-config
    libglut-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri
    libgtest-dev libgmock-dev libbenchmark-dev
    libx11-dev libxtst-dev libpng-dev
    xvfb xauth x11-utils x11-xserver-utils valgrind
    openbox mutter dbus-x11 i3-wm sway xwayland
    groff-base desktop-file-utils dpkg-dev file lintian appstream
    imagemagick gnuplot-nox jq shellcheck
)

# The Windows build's: MinGW-w64's C and C++ compilers with POSIX threads
# (GoogleTest's threads need them), Wine to run what they build, icoutils
# for the program's icon, unzip to look into the ZIP, and Debian's own
# GoogleTest sources to build for Windows.
# shellcheck disable=SC2034 # read by windows.sh
velmora_windows_packages=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix wine wine64 icoutils unzip googletest
)

install_missing_packages() {
    install_packages_not_yet_installed "${velmora_packages[@]}"
    # Clang's sanitizer runtime is packaged by Clang's version (only
    # recommended by its compiler package, which apt may be told to skip).
    local clang_major
    clang_major=$(clang -dumpversion 2> /dev/null | cut -d. -f1)
    [[ -z "$clang_major" ]] || install_packages_not_yet_installed "libclang-rt-$clang_major-dev"
}

# release_lacks_package PACKAGE: true when the package sources, read well
# enough to offer unzip (which every release has), offer no PACKAGE.
release_lacks_package() {
    apt-cache policy unzip 2> /dev/null | grep -q 'Candidate: [0-9]' &&
        ! apt-cache policy "$1" 2> /dev/null | grep -q 'Candidate: [0-9]'
}

# install_packages_not_yet_installed PACKAGE...
install_packages_not_yet_installed() {
    local missing=()
    local package
    for package in "$@"; do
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
    apt_get_waiting_for_lock "${sudo[@]}" apt-get update -qq
    apt_get_waiting_for_lock "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
}

# How long the install step waits for another package manager (on a desktop
# that has just booted, the automatic upgrades hold apt's locks for minutes).
velmora_apt_lock_wait_seconds=${VELMORA_APT_LOCK_WAIT:-300}
velmora_apt_lock_poll_seconds=${VELMORA_APT_LOCK_POLL:-5}

# apt_get_waiting_for_lock COMMAND...: runs an apt-get command; while it
# fails only because another process holds one of apt's or dpkg's locks,
# says so and tries again every few seconds, until the wait above is over. The
# command's own output is shown only when it fails for good.
apt_get_waiting_for_lock() {
    local start=$SECONDS
    local said=0
    local output
    while true; do
        if output=$("$@" 2>&1); then
            return 0
        fi
        if ! grep -q "Could not get lock" <<< "$output"; then
            printf '%s\n' "$output" >&2
            echo "the package installation failed" >&2
            exit 1
        fi
        if ((SECONDS - start >= velmora_apt_lock_wait_seconds)); then
            printf '%s\n' "$output" >&2
            echo "another package manager still holds apt's lock after $((SECONDS - start)) s;" \
                "run this again once it has finished" >&2
            exit 1
        fi
        if ((!said)); then
            echo "waiting for another package manager to finish (up to ${velmora_apt_lock_wait_seconds} s):" \
                "$(grep -m1 "Could not get lock" <<< "$output" | sed 's/^E: //')"
            said=1
        fi
        sleep "$velmora_apt_lock_poll_seconds"
    done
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

# poll_until TRIES COMMAND [ARGS...]: runs the command every tenth of a
# second until it succeeds (returns 0) or has failed TRIES times (returns 1).
poll_until() {
    local tries=$1
    shift
    for _ in $(seq 1 "$tries"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# launch_xvfb NUMBER_FILE LOG_FILE: starts an Xvfb in its own session on a
# free display (-displayfd writes the number once it listens) and waits for
# it; sets velmora_xvfb_pid and velmora_xvfb_display. 24-bit depth so that
# colours read back are exact bytes. Returns 1, with the server ended, if it
# did not start within 10 s.
launch_xvfb() {
    local number_file=$1
    local log_file=$2
    rm -f "$number_file"
    setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
        3> "$number_file" > "$log_file" 2>&1 < /dev/null &
    velmora_xvfb_pid=$!
    if poll_until 100 test -s "$number_file"; then
        velmora_xvfb_display=":$(tr -d '[:space:]' < "$number_file")"
        return 0
    fi
    kill -- "-$velmora_xvfb_pid" 2> /dev/null || true
    return 1
}

# start_own_xvfb: gives the calling script an X server of its own, so that
# nothing it does reaches the user's desktop: a new Xvfb, stopped again when
# the script exits, and exported as DISPLAY. A developer who wants to watch
# names a display in VELMORA_TEST_DISPLAY, which is then used instead.
start_own_xvfb() {
    if [[ -n "${VELMORA_TEST_DISPLAY:-}" ]]; then
        export DISPLAY=$VELMORA_TEST_DISPLAY
        echo "using VELMORA_TEST_DISPLAY: $DISPLAY"
        return 0
    fi
    velmora_xvfb_number=$(mktemp)
    if ! launch_xvfb "$velmora_xvfb_number" /dev/null; then
        rm -f "$velmora_xvfb_number"
        echo "Xvfb did not start" >&2
        exit 1
    fi
    # shellcheck disable=SC2016 # expanded when the script exits
    at_exit 'kill -- -$velmora_xvfb_pid 2> /dev/null || true; rm -f "$velmora_xvfb_number"'
    export DISPLAY=$velmora_xvfb_display
    echo "started Xvfb on $DISPLAY"
}

# read_display_file FILE: a display's name on the first line and, on the
# second, its authorisation file (empty when the server wants none), as the
# test fixture writes them and as a compositor's session announces them.
# Exports DISPLAY and XAUTHORITY (or unsets it); returns 1, changing
# nothing, while the file is missing or names no display.
read_display_file() {
    [[ -s "$1" ]] || return 1
    local name authority
    name=$(sed -n 1p "$1")
    authority=$(sed -n 2p "$1")
    [[ -n "$name" ]] || return 1
    export DISPLAY=$name
    if [[ -n "$authority" ]]; then
        export XAUTHORITY=$authority
    else
        unset XAUTHORITY
    fi
}

# use_test_display: under the test suite, the suite's own display, which its
# fixture wrote to $VELMORA_TEST_DISPLAY_FILE. Outside the suite the caller
# has no display to use but its own (start_own_xvfb).
use_test_display() {
    if [[ -z "${VELMORA_TEST_DISPLAY_FILE:-}" ]] || ! read_display_file "$VELMORA_TEST_DISPLAY_FILE"; then
        start_own_xvfb
    fi
}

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
    # shellcheck disable=SC2034 # read by windows.sh
    velmora_freeglut_source=$(find "$dir/source" -maxdepth 1 -type d -name 'freeglut-*' | head -n 1)
}
