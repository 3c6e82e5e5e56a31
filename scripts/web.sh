#!/usr/bin/env bash
# Builds Velmora for browsers and tests it: Emscripten (Debian's) builds the
# same sources into build-web/velmora.html, one page with the program inside,
# to open from disk or to put on any web space; then the page is driven in
# Chromium and Firefox ESR, headless, as a user would, and its pictures are
# held against the Linux build's (built in build/ and run on an Xvfb of the
# tests' own, which Firefox needs for WebGL too).
set -euo pipefail
scripts=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=lib/basics.sh
source "$scripts/lib/basics.sh"
# shellcheck source=lib/packages.sh
source "$scripts/lib/packages.sh"
# shellcheck source=lib/build.sh
source "$scripts/lib/build.sh"
# shellcheck source=lib/xserver.sh
source "$scripts/lib/xserver.sh"

# Emscripten with the Node.js it runs on, and the two browsers. npm brings
# the tests' driver; where Node.js did not come from Debian it brings its
# own npm, which Debian's would conflict with.
web_packages=(emscripten chromium firefox-esr)
command -v node > /dev/null || web_packages+=(nodejs)
command -v npm > /dev/null || web_packages+=(npm)
install_packages_not_yet_installed "${web_packages[@]}"

# Emscripten 3.1.6 (Debian 12) looks for its JavaScript modules beside
# Debian's own Node.js.
if [[ -z "${NODE_PATH:-}" && -d /usr/share/nodejs ]]; then
    export NODE_PATH=/usr/share/nodejs
fi

out=$velmora_root/build-web
strict=()
[[ "${CI:-}" == true ]] && strict=(-DVELMORA_WERROR=ON)
mkdir -p "$out"
echo "building the page in $out"
emcmake cmake -S "$velmora_root" -B "$out" -DCMAKE_BUILD_TYPE=Release "${strict[@]}" > "$out/configure.log" 2>&1 || {
    cat "$out/configure.log" >&2
    echo "configuring the browser's build failed; the log is $out/configure.log" >&2
    exit 1
}
cmake --build "$out" -j "$(nproc)" > "$out/build.log" 2>&1 || {
    cat "$out/build.log" >&2
    echo "the browser's build failed; the full log is $out/build.log" >&2
    exit 1
}
echo "made $out/velmora.html ($(($(stat -c %s "$out/velmora.html") / 1024)) KiB): open it in a browser"

# The Linux build that gives the tests their reference pictures.
build_velmora "$velmora_root/build"
echo "installing the web tests' driver (npm ci)"
(cd "$velmora_root/tests/web" && npm ci --no-audit --no-fund --loglevel=error > /dev/null)

# Large enough for the Linux build's window at a browser's fullscreen size.
velmora_xvfb_screen=1920x1200x24
start_own_xvfb
echo "running the web tests in Chromium and Firefox ESR"
cd "$velmora_root/tests/web"
# One test file at a time: the Linux build's window is found by its title on
# the one X server.
VELMORA_PAGE="$out/velmora.html" VELMORA_NATIVE="$velmora_root/build/velmora" \
    VELMORA_XTOOL="$velmora_root/build/tools/velmora_xtool" VELMORA_WEB_ARTIFACTS="$out/test-pictures" \
    node --test --test-concurrency=1 ./*.test.mjs
