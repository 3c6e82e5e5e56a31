#!/usr/bin/env bash
# Checks installing as a user would, and lets Debian's and freedesktop's own
# tools judge what is installed: cmake --install into a temporary prefix, the
# manual page rendered without a warning, the desktop entry and the AppStream
# metainfo validated, each icon's size and transparency, the Debian package
# built with cpack and passed through lintian, unpacked, and the unpacked
# program run on the suite's display: its window appears and Esc ends it
# with status 0.
#   install_test.sh BUILD_DIR
set -euo pipefail
# shellcheck source=../../scripts/lib/all.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/all.sh"
# shellcheck source=lintian_judge.sh
source "$(dirname "${BASH_SOURCE[0]}")/lintian_judge.sh"
# shellcheck source=appstream_judge.sh
source "$(dirname "${BASH_SOURCE[0]}")/appstream_judge.sh"

build=$(cd "${1:?usage: install_test.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
# shellcheck disable=SC2016 # expanded when the script exits
at_exit 'rm -rf "$work"' 
fail() {
    echo "install_test: $*" >&2
    exit 1
}

use_test_display

# shellcheck source=../../cmake/project-facts.sh.in
source "$build/project-facts.sh"
app_id=$velmora_app_id
echo "installing into $work/prefix"
cmake --install "$build" --prefix "$work/prefix" > /dev/null
installed=(bin/velmora share/man/man1/velmora.1.gz share/applications/"$app_id".desktop
    share/metainfo/"$app_id".metainfo.xml share/doc/velmora/copyright share/doc/velmora/changelog.gz)
for size in "${velmora_icon_sizes[@]}"; do
    installed+=("share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
for file in "${installed[@]}"; do
    [[ -f "$work/prefix/$file" ]] || fail "cmake --install left out $file"
done
[[ -x "$work/prefix/bin/velmora" ]] || fail "bin/velmora is not executable"

echo "rendering the manual page"
page=$work/velmora.1
gzip -dc "$work/prefix/share/man/man1/velmora.1.gz" > "$page"
warnings=$(groff -man -ww -z "$page" 2>&1)
[[ -z "$warnings" ]] || fail "groff warns about the manual page: $warnings"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS CONTROLS ENVIRONMENT "EXIT STATUS" "SEE ALSO"; do
    grep -q "^\.SH \"\?$section\"\?$" "$page" || fail "manual page lacks $section"
done
version=$velmora_version
grep -q "\"Velmora $version\"" "$page" || fail "manual page does not name version $version"
grep -q "Velmora $version," "$velmora_root/README.md" || fail "the README does not name version $version"

echo "validating the desktop entry and the metainfo"
desktop=$work/prefix/share/applications/$app_id.desktop
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate refuses the desktop entry: $report"
[[ -z "$report" ]] || fail "desktop-file-validate: $report"
grep -qx "StartupWMClass=$velmora_window_class" "$desktop" || fail "the desktop entry does not name the window's class"
metainfo=$work/prefix/share/metainfo/$app_id.metainfo.xml
appstream_judge "$metainfo"
[[ -z "$appstream_unexpected" ]] || fail "appstreamcli validate: $appstream_unexpected"
grep -q "<release version=\"$version\"" "$metainfo" ||
    fail "the metainfo's newest release is not $version"

echo "checking the icons' sizes and transparency"
for size in "${velmora_icon_sizes[@]}"; do
    icon=$work/prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    # width, height, whether there is an alpha channel, the corner's alpha.
    read -r width height alpha corner < <(/usr/bin/convert "$icon" -format '%w %h %A %[fx:p{0,0}.a]\n' info:)
    [[ "$width" == "$size" && "$height" == "$size" ]] || fail "the ${size}x$size icon is ${width}x$height"
    [[ "$alpha" == [Tt]rue* || "$alpha" == [Bb]lend* ]] || fail "the ${size}x$size icon has no alpha channel"
    [[ "$corner" == 0 ]] || fail "the ${size}x$size icon's corner is not transparent (alpha $corner)"
    opaque=$(/usr/bin/convert "$icon" -alpha extract -threshold 50% -format '%[fx:mean]' info:)
    awk -v o="$opaque" 'BEGIN { exit !(o > 0.2 && o < 0.9) }' ||
        fail "the ${size}x$size icon is $opaque opaque: blank, or an opaque square"
done

echo "building the Debian package"
(cd "$build" && cpack -G DEB -B "$work/package" > "$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
package=$(ls "$work"/package/velmora_*.deb)
echo "lintian --pedantic on $(basename "$package")"
lintian_judge "$package"
printf '%s\n' "$lintian_report" | sed 's/^/    /'
[[ -z "$lintian_unexpected" ]] || fail "lintian: $lintian_unexpected"
depends=$(dpkg-deb -f "$package" Depends)
echo "Depends: $depends"
[[ "$depends" == *libglut* ]] || fail "Depends names no freeglut package"
[[ "$depends" == *libopengl0* || "$depends" == *libgl1* || "$depends" == *libglx0* ]] ||
    fail "Depends names no libGL package"

echo "running the unpacked program on $DISPLAY"
dpkg-deb -x "$package" "$work/unpacked"
viewer_start "$build" "$work/unpacked/usr/bin/velmora" || fail "the unpacked program showed no window"
viewer_shot "$work/shot.png" || fail "no screenshot of the unpacked program's window"
viewer_end
[[ $velmora_viewer_status -eq 0 ]] || fail "the unpacked program ended with status $velmora_viewer_status on Esc"
echo "install, manual page, desktop entry and package: all good"
