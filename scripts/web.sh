#!/usr/bin/env bash
# Builds Velmora for browsers and tests it: Emscripten (Debian's) builds the
# same sources into build-web/velmora.html, one page with the program inside,
# to open from disk or to put on any web space; then the page is driven as
# a user would in Chromium and Firefox ESR, headless, and in WebKitGTK's
# MiniBrowser (the engine of Safari) in a window, and its pictures are held
# against the Linux build's (built in build/ and run on an Xvfb of the
# tests' own, which Firefox needs for WebGL and MiniBrowser for its window).
# Usage: web.sh [TEST_FILE...]: only those of tests/web/ (page.test.mjs, say).
set -euo pipefail
# shellcheck source=lib/all.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/all.sh"

build_page "$velmora_root/build-web"
# The Linux build that gives the tests their reference pictures.
build_native -DVELMORA_BUILD_TOOLS=ON
install_browsers

# Large enough for the Linux build's window at a browser's fullscreen size.
velmora_xvfb_screen=1920x1200x24
start_own_xvfb
echo "running the web tests in Chromium, Firefox ESR and WebKitGTK"
cd "$velmora_root/tests/web"
# shellcheck source=../cmake/project-facts.sh.in
source "$velmora_root/build-web/project-facts.sh"
export VELMORA_WINDOW_SIZE="${velmora_window_width}x$velmora_window_height"
export VELMORA_PAGE="$velmora_page" VELMORA_NATIVE="$velmora_native_build/velmora" \
    VELMORA_XTOOL="$velmora_native_build/tools/velmora_xtool" VELMORA_WEB_ARTIFACTS="$velmora_root/build-web/test-pictures"
# One test file at a time: the Linux build's window is found by its title on
# the one X server. A Node.js without --test-concurrency gets the files one
# by one.
files=("$@")
[[ ${#files[@]} -gt 0 ]] || files=(./*.test.mjs)
if grep -q -- --test-concurrency <<< "$(node --help)"; then
    node --test --test-concurrency=1 "${files[@]}"
else
    status=0
    for file in "${files[@]}"; do
        node --test "$file" || status=1
    done
    exit "$status"
fi
