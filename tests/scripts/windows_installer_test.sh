#!/usr/bin/env bash
# The MSI as a school's IT deploys it, under Wine's msiexec: installed
# silently over Velmora 1.2.0 as released, which it replaces (its files,
# its entry under installed apps, its shortcut); the program, the
# Start-menu shortcut and the entry under installed apps where Windows
# keeps them; the installed program drawing the Linux build's picture and
# ending with 0 on Esc (the window suite's own tests of both, run against
# it); an older version refused over the newer; a silent removal that
# leaves no file, shortcut or registry key behind; and the same upgrade and
# removal again from an older copy of this package's own tables and files,
# as the next version will find it. Wine's installation is the one in
# WINEPREFIX, its server already running (scripts/windows.sh).
# Usage: windows_installer_test.sh MSI RELEASED_MSI OLDER_COPY WINDOW_TESTS WINE_LAUNCHER
# Each check's condition is shell code in single quotes, evaluated when it
# is checked: its expansions and the variables it reads are meant for then.
# shellcheck disable=SC2016,SC2034
set -uo pipefail
# shellcheck source=checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
msi=$1
older_msi=$2
older_copy=$3
window_tests=$4
launcher=$5
: "${WINEPREFIX:?the Wine installation to install into}"

property() { msiinfo export "$1" Property | tr -d '\r' | awk -F '\t' -v name="$2" '$1 == name { print $2 }'; }
version=$(property "$msi" ProductVersion)
older_version=$(property "$older_msi" ProductVersion)
copy_version=$(property "$older_copy" ProductVersion)
code=$(property "$msi" ProductCode)
older_code=$(property "$older_msi" ProductCode)
copy_code=$(property "$older_copy" ProductCode)
echo "installing $older_version ($older_code), then $version ($code); then $copy_version ($copy_code), then $version"
# Each package's files as msiextract unpacks them, to hold the installed
# ones against.
msiextract -C "$work/new" "$msi" > /dev/null
msiextract -C "$work/older" "$older_msi" > /dev/null

# msiexec ARGS...: Windows Installer's own command, silent, its status kept.
msiexec() { "$launcher" msiexec "$@" /qn > /dev/null 2>&1; }
windows_path() { winepath -w "$1" 2> /dev/null; }
# uninstall_entry CODE: the entry under installed apps of the product, as
# reg.exe lists it ("    Name    REG_SZ    Value" lines), empty when none.
uninstall_entry() {
    "$launcher" reg query "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$1" 2> /dev/null |
        tr -d '\r' | grep REG_ || true
}
entry_value() { sed -n "s/^ *$1 *REG_[A-Z_]* *//p" <<< "$2"; }
# What of Velmora is in the installation: any file or folder of its name,
# and the registry's keys and values that name it or its product codes.
traces() {
    (cd "$WINEPREFIX/drive_c" && find . -iname '*velmora*' | sort)
    local key
    for key in 'HKLM\Software' 'HKCU\Software'; do
        rm -f "$work/export.reg"
        "$launcher" reg export "$key" "$(windows_path "$work/export.reg")" /y > /dev/null 2>&1
        iconv -f UTF-16LE -t UTF-8 "$work/export.reg" 2> /dev/null | tr -d '\r' |
            grep -iE "velmora|${code//[\{\}]/}|${older_code//[\{\}]/}|${copy_code//[\{\}]/}" || true
    done
}
installed=$WINEPREFIX/drive_c/Program\ Files/Velmora
# The shortcut: Windows puts a per-machine install's in every user's Start
# menu (under ProgramData); Wine's msiexec puts every installer's in the
# installing user's own, whatever ALLUSERS says (the tables test holds the
# per-machine install). Either is taken.
start_menu_shortcut() {
    find "$WINEPREFIX/drive_c/ProgramData" "$WINEPREFIX/drive_c/users" -path '*/Start Menu/Programs/Velmora.lnk' \
        2> /dev/null | head -n 1
}
# product_icon: the icon that installed apps show for the product, as
# Windows Installer records it (ProductIcon of its product key).
product_icon() {
    "$launcher" reg query 'HKLM\Software\Classes\Installer\Products' /s 2> /dev/null | tr -d '\r' |
        awk '/^HKEY/ { if (name == "Velmora") print icon; name = ""; icon = "" }
             $1 == "ProductIcon" { icon = $3 } $1 == "ProductName" { name = $3 }
             END { if (name == "Velmora") print icon }' | head -n 1
}

before=$(traces)
check "nothing of Velmora is installed before" '[[ -z "$before" ]]'

# same_files FOLDER: whether Program Files\Velmora holds FOLDER's files,
# byte for byte, and nothing else.
same_files() {
    diff -rq "$installed" "$1/Velmora" > /dev/null 2>&1
}
check "the older version, $older_version as released, installs silently" 'msiexec /i "$(windows_path "$older_msi")"'
check "the older version is listed under installed apps" \
    '[[ $(entry_value DisplayVersion "$(uninstall_entry "$older_code")") == "$older_version" ]]'
check "Program Files\\Velmora holds the older version's files" 'same_files "$work/older"'
check "the older version's files are not the new ones" '! same_files "$work/new"'
older_shortcut=$(start_menu_shortcut)
check "the Start menu has the older version's shortcut" '[[ -s "$older_shortcut" ]]'
older_shortcut_sum=$(sha256sum < "$older_shortcut" 2> /dev/null)

check "the new version installs silently over it" 'msiexec /i "$(windows_path "$msi")"'
check "the older version is gone from installed apps" '[[ -z "$(uninstall_entry "$older_code")" ]]'
check "Program Files\\Velmora holds the new version's files, and none of the older's" 'same_files "$work/new"'
check "the Start menu has one shortcut of Velmora, the new version's" \
    '[[ $(find "$WINEPREFIX/drive_c" -iname "*velmora*.lnk" | wc -l) -eq 1 &&
        $(sha256sum < "$(start_menu_shortcut)") != "$older_shortcut_sum" ]]'
entry=$(uninstall_entry "$code")
echo "the entry under installed apps:"
printf '%s\n' "$entry" | sed 's/^ */    /'
check "the new version is listed under installed apps as Velmora $version" \
    '[[ $(entry_value DisplayName "$entry") == Velmora && $(entry_value DisplayVersion "$entry") == "$version" ]]'
check "its entry names the publisher" '[[ $(entry_value Publisher "$entry") == "The Velmora developers" ]]'
icon=$(product_icon)
check "its entry has the program's icon, kept by Windows Installer" \
    '[[ "$icon" == *velmora.exe && -s "$(winepath -u "$icon" 2> /dev/null)" ]]'
check "its entry says what Velmora is, and names no page for help or for more" \
    '[[ $(entry_value Comments "$entry") == "See the difference between faceted and smooth shading" &&
        -z $(entry_value HelpLink "$entry") && -z $(entry_value URLInfoAbout "$entry") ]]'
check "its entry removes it through Windows Installer" \
    '[[ $(entry_value UninstallString "$entry") == *"MsiExec.exe /X$code"* ]]'
check "its entry offers neither change nor repair" \
    '[[ $(entry_value NoModify "$entry") == 0x1 && $(entry_value NoRepair "$entry") == 0x1 ]]'
location=$(entry_value InstallLocation "$entry")
check "its entry gives the install folder as its InstallLocation" \
    '[[ -n "$location" && "${location%\\}" == "$(windows_path "$installed")" ]]'
for file in velmora.exe README.txt LICENSE.txt; do
    check "Program Files\\Velmora holds $file" '[[ -s "$installed/$file" ]]'
done
check "Program Files\\Velmora holds nothing else" '[[ $(find "$installed" -type f | wc -l) -eq 3 ]]'
shortcut=$(start_menu_shortcut)
check "the Start menu has the shortcut" '[[ -s "$shortcut" ]]'
# The shortcut is an advertised one, in the program's own component: the
# install writes no registry value of Velmora's own, in the installing
# user's part of the registry or the machine's.
check "the install wrote no registry key of Velmora's own" \
    '! "$launcher" reg query "HKCU\\Software\\Velmora" > /dev/null 2>&1 &&
     ! "$launcher" reg query "HKLM\\Software\\Velmora" > /dev/null 2>&1'
# A shell link names its target as Windows' path, in ANSI or UTF-16.
targets=$( (strings "$shortcut"; strings -el "$shortcut") | tr '\n' ' ')
check "the shortcut starts the installed program" '[[ "$targets" == *"Program Files\\Velmora\\velmora.exe"* ]]'

# What the removal must take away, seen while installed: the files, and the
# product's keys in the registry.
while_installed=$(traces)
check "while installed, its files and registry keys are seen" \
    'grep -q "Program Files/Velmora/velmora.exe" <<< "$while_installed" &&
     grep -qiF "Uninstall\\$code]" <<< "$while_installed"'

echo "the installed program's start picture and Esc, as the window suite tests them"
check "the installed program draws the Linux build's picture and ends with 0 on Esc" \
    '"$window_tests" --program="$installed/velmora.exe" --launcher="$launcher" \
        --gtest_filter="Pictures/SamePicture.AsTheLinuxBuild/start:Modifiers/EscQuits.WithStatusZero/none"'

check "the older version refuses to install over the newer" '! msiexec /i "$(windows_path "$older_msi")"'
check "the newer version is still installed" \
    '[[ $(entry_value DisplayVersion "$(uninstall_entry "$code")") == "$version" && -s "$installed/velmora.exe" ]]'

check "the new version is removed silently" 'msiexec /x "$code"'
check "its folder, shortcut and entry are gone" \
    '[[ ! -e "$installed" && -z "$(start_menu_shortcut)" && -z "$(uninstall_entry "$code")" ]]'
after=$(traces)
check "nothing of Velmora is left: no file, no registry key" '[[ -z "$after" ]]'
[[ -z "$after" ]] || printf '%s\n' "$after" | sed 's/^/    left: /'

# The upgrade that the next version will make: from a package of this
# one's own tables and files, under an older version's name.
check "an older copy of this package, $copy_version, installs silently" 'msiexec /i "$(windows_path "$older_copy")"'
check "the new version installs silently over the copy, whose entry goes" \
    'msiexec /i "$(windows_path "$msi")" && [[ -z "$(uninstall_entry "$copy_code")" &&
        $(entry_value DisplayVersion "$(uninstall_entry "$code")") == "$version" ]]'
check "Program Files\\Velmora holds the new version's files, and the Start menu its one shortcut" \
    'same_files "$work/new" && [[ $(find "$WINEPREFIX/drive_c" -iname "*velmora*.lnk" | wc -l) -eq 1 ]]'
check "removed again, it leaves nothing of Velmora" 'msiexec /x "$code" && [[ -z "$(traces)" ]]'
finish_checks
