# shellcheck shell=bash
# The page for browsers: Emscripten (Debian's) builds the same sources into
# build-web/velmora.html; and the browsers and the driver that the page's
# tests and benchmark run it in. Sourced, after root-and-exit.sh, packages.sh and
# build.sh.

# Emscripten with the Node.js it runs on, and CMake with make to drive it.
# npm brings the driver; where Node.js did not come from Debian it brings
# its own npm, which Debian's would conflict with.
velmora_page_packages=(emscripten cmake make)
command -v node > /dev/null || velmora_page_packages+=(nodejs)
command -v npm > /dev/null || velmora_page_packages+=(npm)
# The browsers the page is tested and timed in: Chromium, Firefox ESR, and
# WebKitGTK's MiniBrowser with its WebDriver: webkit2gtk-driver (WebKitGTK
# 4.1) on Debian 12 and 13, webkitgtk-webdriver (WebKitGTK 6.0) on releases
# that have only that (testing), chosen once the package lists are read.
# poppler-utils' pdftoppm turns the page's prints (PDF) into pictures.
velmora_browser_packages=(chromium firefox-esr poppler-utils)

# build_page [DIR]: builds DIR/velmora.html, by default in build-web/
# (warnings are errors under CI), and sets velmora_page to it.
build_page() {
    install_packages_not_yet_installed "${velmora_page_packages[@]}"
    # Emscripten 3.1.6 (Debian 12) looks for its JavaScript modules beside
    # Debian's own Node.js.
    if [[ -z "${NODE_PATH:-}" && -d /usr/share/nodejs ]]; then
        export NODE_PATH=/usr/share/nodejs
    fi
    local out=${1:-${velmora_root:?}/build-web}
    # shellcheck disable=SC2154 # velmora_strict_options: build.sh's
    configure_and_build --wrapper=emcmake "$out" -DCMAKE_BUILD_TYPE=Release "${velmora_strict_options[@]}"
    velmora_page=$out/velmora.html
    echo "made $velmora_page ($(($(stat -c %s "$velmora_page") / 1024)) KiB): open it in a browser"
}

# install_browsers: the browsers, and their drivers from npm as the lockfile
# pins them, in tools/web/, where both the web tests and the benchmark take them.
install_browsers() {
    local webkit_driver=webkit2gtk-driver
    if ! command -v WebKitWebDriver > /dev/null && release_lacks_package "$webkit_driver"; then
        webkit_driver=webkitgtk-webdriver
    fi
    install_packages_not_yet_installed "${velmora_browser_packages[@]}" "$webkit_driver"
    echo "installing the browser drivers (npm ci in tools/web)"
    (cd "${velmora_root:?}/tools/web" && npm ci --no-audit --no-fund --loglevel=error > /dev/null)
}
