#!/usr/bin/env bash
# Profiles the page's synced frame in one browser: builds the page and the
# window tool, starts an Xvfb of its own and runs bench/profile_page.mjs,
# which times a scratch copy of the page with a variant of its WebGL use and,
# with PERF=SECONDS, records the browser's processes with Linux perf.
# Usage: profile-page.sh ENGINE RINGSxSEGMENTS VARIANT[+VARIANT] [OUT-DIR]
# (ENGINE chromium, firefox or webkit; OUT-DIR build/bench/profile by default).
set -euo pipefail
# shellcheck source=../scripts/lib/all.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib/all.sh"

if [[ $# -lt 3 ]]; then
    echo "usage: profile-page.sh ENGINE RINGSxSEGMENTS VARIANT [OUT-DIR]" >&2
    exit 2
fi
install_packages_not_yet_installed linux-perf
build_page "$velmora_root/build-web"
build_native -DVELMORA_BUILD_TOOLS=ON
install_browsers
start_own_xvfb
out=${4:-$velmora_native_build/bench/profile}
mkdir -p "$out"
VELMORA_XTOOL="$velmora_native_build/tools/velmora_xtool" \
    node "$velmora_root/bench/profile_page.mjs" "$velmora_page" "$1" "$2" "$3" "$out"
