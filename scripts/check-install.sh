#!/usr/bin/env bash
# Checks installing as a user would: cmake --install into a temporary prefix,
# the manual page rendered without a warning, the desktop entry validated,
# the Debian package built with cpack and unpacked, and the unpacked program
# run on $DISPLAY: its window appears and Esc ends it with status 0.
#   check-install.sh BUILD_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

build=$(cd "${1:?usage: check-install.sh BUILD_DIR}" && pwd)
xtool="$build/tools/velmora_xtool"
work=$(mktemp -d)
viewer=""
cleanup() {
    [[ -n "$viewer" ]] && kill "$viewer" 2> /dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "check-install: $*" >&2
    exit 1
}

use_test_display

echo "installing into $work/prefix"
cmake --install "$build" --prefix "$work/prefix" > /dev/null
for file in bin/velmora share/man/man1/velmora.1 share/applications/velmora.desktop \
    share/icons/hicolor/256x256/apps/velmora.png; do
    [[ -f "$work/prefix/$file" ]] || fail "cmake --install left out $file"
done
[[ -x "$work/prefix/bin/velmora" ]] || fail "bin/velmora is not executable"

echo "rendering the manual page"
warnings=$(groff -man -ww -z "$work/prefix/share/man/man1/velmora.1" 2>&1)
[[ -z "$warnings" ]] || fail "groff warns about the manual page: $warnings"
for section in NAME SYNOPSIS DESCRIPTION CONTROLS "EXIT STATUS"; do
    grep -q "^\.SH \"\?$section\"\?$" "$work/prefix/share/man/man1/velmora.1" || fail "manual page lacks $section"
done

echo "validating the desktop entry"
desktop-file-validate "$work/prefix/share/applications/velmora.desktop" ||
    fail "desktop-file-validate refuses the desktop entry"

echo "building the Debian package"
(cd "$build" && cpack -G DEB -B "$work/package" > "$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
package=$(ls "$work"/package/velmora_*.deb)
depends=$(dpkg-deb -f "$package" Depends)
echo "Depends: $depends"
[[ "$depends" == *libglut* ]] || fail "Depends names no freeglut package"
[[ "$depends" == *libopengl0* || "$depends" == *libgl1* || "$depends" == *libglx0* ]] ||
    fail "Depends names no libGL package"

echo "running the unpacked program on $DISPLAY"
dpkg-deb -x "$package" "$work/unpacked"
"$work/unpacked/usr/bin/velmora" &
viewer=$!
"$xtool" wait Velmora 10 || fail "the unpacked program showed no window"
"$xtool" shot Velmora "$work/shot.png" || fail "no screenshot of the unpacked program's window"
"$xtool" key Velmora Escape
status=0
wait "$viewer" || status=$?
viewer=""
[[ $status -eq 0 ]] || fail "the unpacked program ended with status $status on Esc"
echo "install, manual page, desktop entry and package: all good"
