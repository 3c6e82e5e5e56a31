# shellcheck shell=bash
# Installing what is missing from Debian's packages, as root or through
# sudo, waiting while another package manager holds apt's lock. Each
# script names its own packages, beside what it does with them. Sourced.

# release_lacks_package PACKAGE: true when the package sources, read well
# enough to offer unzip (which every release has), offer no PACKAGE.
# apt-cache's answer is read whole before it is searched, here and in every
# such test in the scripts: "apt-cache ... | grep -q" ends at the first
# match, and apt-cache, which writes line by line, then dies of SIGPIPE,
# which under pipefail fails the pipe (and so read "no PACKAGE" on Debian 13).
release_lacks_package() {
    grep -q 'Candidate: [0-9]' <<< "$(apt-cache policy unzip 2> /dev/null)" &&
        ! grep -q 'Candidate: [0-9]' <<< "$(apt-cache policy "$1" 2> /dev/null)"
}

# install_packages_not_yet_installed PACKAGE...
install_packages_not_yet_installed() {
    local missing=()
    local package
    for package in "$@"; do
        if ! grep -q "install ok installed" <<< "$(dpkg-query -W -f='${Status}' "$package" 2> /dev/null)"; then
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
