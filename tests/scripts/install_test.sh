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
# The manual page in French, German and Spanish, where man finds it for
# their locales, rendered by man without a warning, in that language and of
# this release; and in every other language of po/ too.
declare -A name_section=([fr]=NOM [de]=BEZEICHNUNG [es]=NOMBRE)
for catalogue in "$velmora_root"/po/*.po; do
    language=$(basename "$catalogue" .po)
    translated=$work/prefix/share/man/$language/man1/velmora.1.gz
    [[ -f "$translated" ]] || fail "cmake --install left out the manual page in $language"
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$translated" 2>&1 > "$work/man-$language.txt")
    [[ -z "$warnings" ]] || fail "man warns about the manual page in $language: $warnings"
    gzip -dc "$translated" | grep -q "\"Velmora $version\"" || fail "the manual page in $language does not name version $version"
    [[ -z "${name_section[$language]:-}" ]] || gzip -dc "$translated" | grep -qx "\.SH ${name_section[$language]}" ||
        fail "the manual page in $language has no ${name_section[$language]} section"
    ! grep -q "Shift\|latitude ring" "$work/man-$language.txt" || fail "the manual page in $language names keys in English"
done
for language in fr de es; do
    [[ -f "$work/prefix/share/man/$language/man1/velmora.1.gz" ]] || fail "there is no manual page in $language"
done
grep -q "Velmora $version," "$velmora_root/README.md" || fail "the README does not name version $version"

echo "validating the desktop entry and the metainfo"
desktop=$work/prefix/share/applications/$app_id.desktop
metainfo_built=$work/prefix/share/metainfo/$app_id.metainfo.xml
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate refuses the desktop entry: $report"
[[ -z "$report" ]] || fail "desktop-file-validate: $report"
grep -qx "StartupWMClass=$velmora_window_class" "$desktop" || fail "the desktop entry does not name the window's class"
# In each language of po/, the desktop menu's words and the software
# centre's; the name stays Velmora in all of them.
for catalogue in "$velmora_root"/po/*.po; do
    language=$(basename "$catalogue" .po)
    for key in GenericName Comment Keywords; do
        line=$(grep "^$key\[$language\]=" "$desktop") || fail "the desktop entry has no $key in $language"
        [[ "${line#*=}" != "$(sed -n "s/^$key=//p" "$desktop")" ]] || fail "the desktop entry's $key in $language is English"
    done
    grep -q "<summary xml:lang=\"$language\">" "$metainfo_built" || fail "the metainfo has no summary in $language"
    [[ $(grep -c "<p xml:lang=\"$language\">" "$metainfo_built") -eq 2 ]] ||
        fail "the metainfo's description is not in $language, both paragraphs"
done
! grep -q '^Name\[' "$desktop" || fail "the desktop entry translates the name Velmora"
for expected in 'GenericName[fr]=Visionneuse d'"'"'ombrage' 'Comment[de]=Eine Kugel, je Fläche und je Eckpunkt schattiert, nebeneinander' \
    'Keywords[es]=esfera;sombreado;facetado;suave;OpenGL;'; do
    grep -qxF "$expected" "$desktop" || fail "the desktop entry lacks $expected"
done
grep -qF '<summary xml:lang="de">Den Unterschied zwischen facettierter und glatter Schattierung sehen</summary>' \
    "$metainfo_built" || fail "the metainfo's German summary is not the catalogue's"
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
for language in fr de es; do
    [[ -f "$work/unpacked/usr/share/man/$language/man1/velmora.1.gz" ]] ||
        fail "the package has no manual page in $language"
done
cmp -s "$desktop" "$work/unpacked/usr/share/applications/$app_id.desktop" ||
    fail "the package's desktop entry is not the translated one"
cmp -s "$metainfo_built" "$work/unpacked/usr/share/metainfo/$app_id.metainfo.xml" ||
    fail "the package's metainfo is not the translated one"
viewer_start "$build" "$work/unpacked/usr/bin/velmora" || fail "the unpacked program showed no window"
viewer_shot "$work/shot.png" || fail "no screenshot of the unpacked program's window"
viewer_end
[[ $velmora_viewer_status -eq 0 ]] || fail "the unpacked program ended with status $velmora_viewer_status on Esc"
echo "install, manual page, desktop entry and package: all good"
