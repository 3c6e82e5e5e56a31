#!/usr/bin/env bash
# The Windows installer as msitools reads it, with no Windows to run it: the
# product it names, the per-machine install under Program Files\Velmora, the
# Start-menu shortcut, the entry under installed apps, the major upgrade
# and the refusal to downgrade; and its files, the same bytes as the ZIP's.
# Usage: windows_installer_tables_test.sh MSI ZIP VERSION
# Each check's condition is shell code in single quotes, evaluated when it
# is checked: its expansions and the variables it reads are meant for then.
# shellcheck disable=SC2016,SC2034
set -uo pipefail
# shellcheck source=checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
msi=$1
zip=$2
version=$3
# The upgrade code that every version of Velmora has carried since its
# first installer: a new one would leave the old version installed beside
# the new.
upgrade_code='{C827545A-0E94-4A10-B7FF-6218C2D8E990}'

# rows TABLE: the table's rows, tab-separated, without its three header
# lines. msiinfo writes a table's binary cells as files into the folder it
# runs in: the work folder.
msi=$(realpath "$msi")
rows() { (cd "$work" && msiinfo export "$msi" "$1") | tail -n +4 | tr -d '\r'; }
# property NAME: the Property table's value of NAME.
property() { rows Property | awk -F '\t' -v name="$1" '$1 == name { print $2 }'; }

check "msiinfo reads the installer" 'msiinfo tables "$msi" > /dev/null'
check "the product is Velmora $version by the Velmora developers" \
    '[[ $(property ProductName) == Velmora && $(property ProductVersion) == "$version" &&
        $(property Manufacturer) == "The Velmora developers" ]]'
check "the upgrade code is Velmora's own" '[[ $(property UpgradeCode | tr a-f A-F) == "$upgrade_code" ]]'
check "the product code is a GUID" '[[ $(property ProductCode) =~ ^\{[0-9A-F-]{36}\}$ ]]'
check "it installs for every user of the machine" '[[ $(property ALLUSERS) == 1 ]]'
check "its entry under installed apps has the icon, and removal as its one action" \
    '[[ $(property ARPPRODUCTICON) == velmora.ico && $(property ARPNOMODIFY) == 1 &&
        $(property ARPNOREPAIR) == 1 ]]'
check "the icon is in the installer" '[[ $(rows Icon | cut -f1) == velmora.ico ]]'
summary=$(msiinfo suminfo "$msi" 2> /dev/null)
check "it is a 64-bit installer" 'grep -qx "Template: x64;1033" <<< "$summary"'

# Directory_, Directory_Parent, DefaultDir.
check "it installs into Program Files\\Velmora" \
    'rows Directory | grep -qx "INSTALLDIR	ProgramFiles64Folder	Velmora"'
files_table=$(rows File)
files=$(cut -f3 <<< "$files_table" | sort | tr '\n' ' ')
check "it installs velmora.exe, README.txt and LICENSE.txt and nothing else" \
    '[[ "$files" == "LICENSE.txt README.txt velmora.exe " ]]'
# Shortcut, Directory_, Name, Component_, Target, Arguments, Description,
# Hotkey, Icon_, IconIndex, ShowCmd, WkDir.
shortcut=$(rows Shortcut)
check "one shortcut, in the Start menu, named Velmora" \
    '[[ $(wc -l <<< "$shortcut") -eq 1 && $(cut -f2,3 <<< "$shortcut") == "ProgramMenuFolder	Velmora" ]]'
check "the shortcut starts the installed velmora.exe in its folder, with its icon" \
    '[[ $(cut -f5 <<< "$shortcut") == "[#velmora.exe]" && $(cut -f9 <<< "$shortcut") == velmora.ico &&
        $(cut -f12 <<< "$shortcut") == INSTALLDIR ]]'
# Windows Installer's validation (the ICE checks of the Windows SDK's
# msival2): a shortcut in a user's profile folder, as the Start menu's
# Programs folder is to the rules, lives in a component of its own whose
# key is a value under HKEY_CURRENT_USER (ICE38, ICE43), and no component
# mixes a user's and the machine's things (ICE57).
# Component, ComponentId, Directory_, Attributes, Condition, KeyPath;
# Registry, Root, Key, Name, Value, Component_.
shortcut_component=$(cut -f4 <<< "$shortcut")
components=$(rows Component)
component_row=$(awk -F '\t' -v name="$shortcut_component" '$1 == name' <<< "$components")
key_path=$(cut -f6 <<< "$component_row")
registry=$(rows Registry)
key_row=$(awk -F '\t' -v key="$key_path" '$1 == key' <<< "$registry")
check "the shortcut's component holds no file" \
    '[[ -n "$shortcut_component" && -z $(awk -F "\t" -v c="$shortcut_component" "\$2 == c" <<< "$files_table") ]]'
check "the shortcut's component is keyed by a registry value (attribute 4) in the Start menu" \
    '[[ $(cut -f3 <<< "$component_row") == ProgramMenuFolder && $(( $(cut -f4 <<< "$component_row") & 4 )) -eq 4 ]]'
check "its key is Velmora's own value under HKEY_CURRENT_USER (root 1)" \
    '[[ $(cut -f2-6 <<< "$key_row") == "1	Software\Velmora	StartMenuShortcut	#1	$shortcut_component" ]]'
check "that value is the install's one registry value" '[[ -n "$registry" && $(wc -l <<< "$registry") -eq 1 ]]'
# A component of Program Files is keyed by its file, and holds no
# shortcut and no registry value.
while read -r component; do
    component_key=$(awk -F '\t' -v c="$component" '$1 == c { print $6 }' <<< "$components")
    check "component $component is keyed by a file of its own, and holds no shortcut or registry value" \
        '[[ $(awk -F "\t" -v k="$component_key" "\$1 == k { print \$2 }" <<< "$files_table") == "$component" &&
            $(cut -f4 <<< "$shortcut") != "$component" && $(cut -f6 <<< "$registry") != *"$component"* ]]'
done < <(awk -F '\t' '$3 == "INSTALLDIR" { print $1 }' <<< "$components")

# File, Component_, FileName, FileSize, Version, Language, Attributes,
# Sequence. velmora.exe's FILEVERSION, read from its VS_FIXEDFILEINFO
# (after the signature 0xFEEF04BD: the structure's version, then
# FileVersionMS and FileVersionLS, little-endian, each the high word first).
fixed_file_version() {
    local hex
    hex=$(wrestool -x --raw --type=16 "$1" 2> /dev/null | od -An -v -tx1 | tr -d ' \n')
    [[ "$hex" == *bd04effe* ]] || return 1
    hex=${hex#*bd04effe}
    local ms=${hex:8:8} ls=${hex:16:8}
    printf '%d.%d.%d.%d\n' "0x${ms:6:2}${ms:4:2}" "0x${ms:2:2}${ms:0:2}" "0x${ls:6:2}${ls:4:2}" "0x${ls:2:2}${ls:0:2}"
}
exe_row=$(awk -F '\t' '$1 == "velmora.exe"' <<< "$files_table")
check "velmora.exe is versioned in the File table as $version.0, in US English" \
    '[[ $(cut -f5,6 <<< "$exe_row") == "$version.0	1033" ]]'
# InstallLocation of the entry: an immediate property-setting custom
# action (type 51) between CostFinalize, where INSTALLDIR is resolved, and
# RegisterProduct, which writes the entry.
sequence_of() { rows InstallExecuteSequence | awk -F '\t' -v action="$1" '$1 == action { print $3 }'; }
location_action=$(rows CustomAction | awk -F '\t' '$3 == "ARPINSTALLLOCATION"')
location_step=$(sequence_of "$(cut -f1 <<< "$location_action")")
check "the entry under installed apps gets the install folder as its InstallLocation" \
    '[[ $(cut -f2,4 <<< "$location_action") == "51	[INSTALLDIR]" && -n "$location_step" &&
        $location_step -gt $(sequence_of CostFinalize) && $location_step -lt $(sequence_of RegisterProduct) ]]'

# UpgradeCode, VersionMin, VersionMax, Language, Attributes, Remove,
# ActionProperty: any older version found for removal (up to the new one,
# not included; attribute 1, its features migrated), newer ones only
# detected (attribute 2, OnlyDetect), which a launch condition then refuses.
upgrades=$(rows Upgrade | tr a-f A-F)
check "an older version is found and removed" \
    'grep -qx "$upgrade_code		$version		1		WIX_UPGRADE_DETECTED" <<< "$upgrades"'
check "a newer version is only detected" \
    'grep -qx "$upgrade_code	$version			2		WIX_DOWNGRADE_DETECTED" <<< "$upgrades"'
check "a newer version stops the install" \
    'rows LaunchCondition | grep -q "^NOT WIX_DOWNGRADE_DETECTED	A newer version of Velmora is already installed"'
check "the older version is removed first, before the new files are laid in" \
    '[[ $(sequence_of RemoveExistingProducts) -gt $(sequence_of InstallValidate) &&
        $(sequence_of RemoveExistingProducts) -lt $(sequence_of InstallInitialize) ]]'

check "msiextract unpacks its files" 'msiextract -C "$work/msi" "$msi" > /dev/null'
check "the ZIP unpacks" 'unzip -q "$zip" -d "$work/zip"'
# msiextract lays the files out under the install folder's own name.
installed=$work/msi/Velmora
for file in velmora.exe README.txt LICENSE.txt; do
    check "its $file is the ZIP's" 'cmp -s "$installed/$file" "$work/zip/velmora-$version-windows-x86_64/$file"'
done
check "the File table's version of velmora.exe is the one in its resources" \
    '[[ $(fixed_file_version "$installed/velmora.exe") == "$(cut -f5 <<< "$exe_row")" ]]'
finish_checks
