#!/usr/bin/env bash
# The install step while another package manager holds apt's lock: it says
# that it waits, tries again and goes on once the lock is free; and after
# the wait it fails with a clear message. An apt-get stand-in on PATH answers
# as apt-get does when the lock is taken, a given number of times.
# Each check's condition is shell code in single quotes, evaluated when it
# is checked: its expansions and the variables it reads are meant for then.
# shellcheck disable=SC2016,SC2034
set -uo pipefail
# shellcheck source=checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

mkdir "$work/bin"
cat > "$work/bin/apt-get" << 'STUB'
#!/usr/bin/env bash
echo "$*" >> "$APT_STUB_DIR/calls"
busy=$(cat "$APT_STUB_DIR/busy")
if ((busy > 0)); then
    echo $((busy - 1)) > "$APT_STUB_DIR/busy"
    echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (unattended-upgr)" >&2
    echo "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?" >&2
    exit 100
fi
STUB
chmod +x "$work/bin/apt-get"

# The install step as the README's commands run it, as root (no sudo), for
# one package that is surely not installed.
run_install() {
    APT_STUB_DIR=$work PATH="$work/bin:$PATH" VELMORA_APT_LOCK_WAIT=$1 VELMORA_APT_LOCK_POLL=0.1 \
        bash -c "source '$root/scripts/lib/packages.sh'; install_packages_not_yet_installed velmora-no-such-package" \
        > "$work/out" 2>&1
}

echo 3 > "$work/busy"
rm -f "$work/calls"
run_install 60
status=$?
check "goes on once the lock is free" '[[ $status == 0 ]]'
check "says once that it waits, naming the holder" \
    '[[ $(grep -c "waiting for another package manager" "$work/out") == 1 ]] && grep -q "unattended-upgr" "$work/out"'
check "tries again: three refusals, then update and install" \
    '[[ $(wc -l < "$work/calls") == 5 ]] && grep -q "^install -y -qq velmora-no-such-package" "$work/calls"'

echo 1000 > "$work/busy"
run_install 1
status=$?
check "fails after the wait" '[[ $status != 0 ]]'
check "with a clear message and apt's own words" \
    'grep -q "still holds apt.s lock" "$work/out" && grep -q "Could not get lock" "$work/out"'

finish_checks
