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
files=$(rows File | cut -f3 | sort | tr '\n' ' ')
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
check "the install writes no registry value of its own" '[[ -z $(rows Registry) ]]'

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
check "the older version is removed once the new files are in" \
    '[[ $(rows InstallExecuteSequence | awk -F "\t" "\$1 == \"RemoveExistingProducts\" { print \$3 }") -gt 0 ]]'

check "msiextract unpacks its files" 'msiextract -C "$work/msi" "$msi" > /dev/null'
check "the ZIP unpacks" 'unzip -q "$zip" -d "$work/zip"'
# msiextract lays the files out under the install folder's own name.
installed=$work/msi/Velmora
for file in velmora.exe README.txt LICENSE.txt; do
    check "its $file is the ZIP's" 'cmp -s "$installed/$file" "$work/zip/velmora-$version-windows-x86_64/$file"'
done
finish_checks
