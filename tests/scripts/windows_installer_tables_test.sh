#!/usr/bin/env bash
# The Windows installer as msitools reads it, with no Windows to run it: the
# product it names, the per-machine install under Program Files\Velmora, the
# Start-menu shortcut, the entry under installed apps, Windows Installer's
# validation rules that the tables show (ICE38, 43, 50, 57, 60 and 69, and
# every cell against the _Validation table), the major upgrade and the
# refusal to downgrade; and its files, the same bytes as the ZIP's.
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
# A table that the installer does not have has no rows.
rows() {
    msiinfo tables "$msi" 2> /dev/null | grep -qxF -- "$1" || return 0
    (cd "$work" && msiinfo export "$msi" "$1") | tail -n +4 | tr -d '\r'
}
# fields ROWS: the rows with their cells apart by the unit separator, which
# read splits at without merging empty cells, as it merges tabs.
fields() { tr '\t' '\037' <<< "$1"; }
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
    '[[ $(property ARPPRODUCTICON) == velmora.exe && $(property ARPNOMODIFY) == 1 &&
        $(property ARPNOREPAIR) == 1 ]]'
# AppStream's summary; there is no home page or help page to link to (the
# build of this test is given none).
check "its entry says what Velmora is, and links to no page" \
    '[[ $(property ARPCOMMENTS) == "See the difference between faceted and smooth shading" &&
        -z $(rows Property | awk -F "\t" "\$1 ~ /^ARP(URLINFOABOUT|HELPLINK|URLUPDATEINFO)\$/") ]]'
# The icon, as Windows Installer copies it out for the shortcut: a program
# file (it begins "MZ") holding an icon and nothing else (resource types 3
# and 14: the pictures and their group).
check "the installer holds one icon, velmora.exe" '[[ $(rows Icon | cut -f1) == velmora.exe ]]'
icon_types=$(wrestool -l "$work/Icon/Icon.velmora.exe" 2> /dev/null | sed -n 's/^--type=\([0-9]*\) .*/\1/p' | sort -u | tr '\n' ' ')
check "the icon is a program file holding only the program's icon" \
    '[[ $(head -c 2 "$work/Icon/Icon.velmora.exe" 2> /dev/null) == MZ && "$icon_types" == "14 3 " ]]'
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
# An advertised shortcut: its target is the feature, which Windows
# Installer resolves to the key file of the shortcut's component.
check "the shortcut is an advertised one of the program's component, in its folder, with its icon" \
    '[[ $(cut -f4,5 <<< "$shortcut") == "Program	Velmora" && $(cut -f9 <<< "$shortcut") == velmora.exe &&
        $(cut -f12 <<< "$shortcut") == INSTALLDIR &&
        $(awk -F "\t" "\$1 == \"Program\" { print \$6 }" <<< "$(rows Component)") == velmora.exe ]]'
check "the feature is Velmora, the one the shortcut advertises" '[[ $(rows Feature | cut -f1) == Velmora ]]'

# Windows Installer's validation (the ICE rules of the Windows SDK's
# msival2), read from the tables. Component, ComponentId, Directory_,
# Attributes, Condition, KeyPath; Registry, Root, Key, Name, Value,
# Component_; Directory, Directory_Parent, DefaultDir; FeatureComponents.
components=$(rows Component)
registry=$(rows Registry)
directories=$(rows Directory)
features=$(rows Feature | cut -f1)
# in_profile DIRECTORY: whether the folder is in a user's profile, as the
# rules take it: one of the profile's own folders, or within one (the
# Start menu's among them, even in a per-machine install).
in_profile() {
    local dir=$1
    while [[ -n "$dir" ]]; do
        case $dir in
            AppDataFolder | DesktopFolder | FavoritesFolder | LocalAppDataFolder | MyPicturesFolder | \
                NetHoodFolder | PersonalFolder | PrintHoodFolder | ProgramMenuFolder | RecentFolder | \
                SendToFolder | StartMenuFolder | StartupFolder | TemplateFolder) return 0 ;;
        esac
        dir=$(awk -F '\t' -v d="$dir" '$1 == d { print $2 }' <<< "$directories")
    done
    return 1
}
# hkcu_key_path COMPONENT: whether the component is keyed (attribute 4) by
# a value of its own under HKEY_CURRENT_USER (root 1).
hkcu_key_path() {
    local row key
    row=$(awk -F '\t' -v c="$1" '$1 == c' <<< "$components")
    key=$(cut -f6 <<< "$row")
    (( $(cut -f4 <<< "$row") & 4 )) && [[ -n "$key" ]] &&
        awk -F '\t' -v k="$key" -v c="$1" '$1 == k && $2 == 1 && $6 == c { found = 1 } END { exit !found }' <<< "$registry"
}
# ICE38: a component installed in a user's profile is keyed by a value
# under HKEY_CURRENT_USER.
ice38() {
    local component dir
    while IFS=$'\037' read -r component _ dir _; do
        if in_profile "$dir" && ! hkcu_key_path "$component"; then echo "$component"; fi
    done < <(fields "$components")
}
# ICE43: a shortcut whose target is not a feature (not advertised) is in a
# component keyed by a value under HKEY_CURRENT_USER.
ice43() {
    local name component target
    while IFS=$'\037' read -r name _ _ component target _; do
        [[ -n "$name" ]] || continue
        if ! grep -qxF -- "$target" <<< "$features" && ! hkcu_key_path "$component"; then echo "$name"; fi
    done < <(fields "$shortcut")
}
# ICE57: no component holds both a user's and the machine's things: files
# in a user's profile or outside it, values under HKEY_CURRENT_USER (root
# 1) or HKEY_LOCAL_MACHINE (2, and -1 in a per-machine install).
ice57() {
    local component dir user machine
    while IFS=$'\037' read -r component _ dir _; do
        user=false machine=false
        if [[ -n $(awk -F '\t' -v c="$component" '$2 == c' <<< "$files_table") ]]; then
            if in_profile "$dir"; then user=true; else machine=true; fi
        fi
        awk -F '\t' -v c="$component" '$6 == c && $2 == 1 { f = 1 } END { exit !f }' <<< "$registry" && user=true
        awk -F '\t' -v c="$component" '$6 == c && ($2 == 2 || $2 == -1) { f = 1 } END { exit !f }' <<< "$registry" &&
            machine=true
        if [[ $user == true && $machine == true ]]; then echo "$component"; fi
    done < <(fields "$components")
}
# ICE69: a formatted cell's [#file], [!file] or [$component] names a file
# of the row's own component, or the component itself: the shortcut's
# target and arguments, a registry value.
file_component() { awk -F '\t' -v f="$1" '$1 == f { print $2 }' <<< "$files_table"; }
ice69() {
    local name component cell ref
    while IFS=$'\037' read -r name component cell; do
        while read -r ref; do
            case $ref in
                '[#'* | '[!'*) ref=${ref:2:-1}; [[ $(file_component "$ref") == "$component" ]] || echo "$name: $ref" ;;
                '[$'*) ref=${ref:2:-1}; [[ "$ref" == "$component" ]] || echo "$name: $ref" ;;
            esac
        done < <(grep -oE '\[[#!$][^]]+\]' <<< "$cell")
    done < <(awk -F '\t' -v OFS='\037' 'NF { print $1, $4, $5 " " $6 }' <<< "$shortcut"
             awk -F '\t' -v OFS='\037' 'NF { print $1, $6, $5 }' <<< "$registry")
}
# ICE50: an advertised shortcut's icon is named with the extension of
# its component's key file (Windows Installer copies it out under that
# name), and that is a program file's (.exe) or an icon's (.ico).
extension() { [[ "$1" == *.* ]] && echo "${1##*.}" | tr '[:upper:]' '[:lower:]'; }
ice50() {
    local name component target icon key_file
    while IFS=$'\037' read -r name _ _ component target _ _ _ icon _; do
        if [[ -z "$name" ]] || ! grep -qxF -- "$target" <<< "$features"; then continue; fi
        key_file=$(awk -F '\t' -v c="$component" '$1 == c { print $6 }' <<< "$components")
        key_file=$(awk -F '\t' -v f="$key_file" '$1 == f { n = split($3, names, "|"); print names[n] }' <<< "$files_table")
        if [[ -z "$icon" || $(extension "$icon") != $(extension "$key_file") ]] ||
            [[ $(extension "$icon") != exe && $(extension "$icon") != ico ]]; then echo "$name: icon ${icon:-none}"; fi
    done < <(fields "$shortcut")
}
# ICE60: a file with a version (not a font, not a companion file's
# reference) has a language, and none has a hash (MsiFileHash) but the
# unversioned ones. File, Component_, FileName, FileSize, Version,
# Language; MsiFileHash: File_, Options, HashPart1 to 4.
fonts=$(rows Font | cut -f1)
ice60() {
    local file version language
    while IFS=$'\037' read -r file _ _ _ version language _; do
        [[ -n "$version" ]] || continue
        if [[ -z "$language" ]] && ! grep -qxF -- "$version" <<< "$(cut -f1 <<< "$files_table")" &&
            ! grep -qxF -- "$file" <<< "$fonts"; then echo "$file: no language"; fi
        if rows MsiFileHash | cut -f1 | grep -qxF -- "$file"; then echo "$file: versioned, yet hashed"; fi
    done < <(fields "$files_table")
}
declare -A rules=(
    [ice38]="a component in a user's profile is keyed under HKEY_CURRENT_USER"
    [ice43]="a shortcut that is not advertised is in a component keyed under HKEY_CURRENT_USER"
    [ice50]="an advertised shortcut's icon has its target's extension, a program's or an icon's"
    [ice57]="no component mixes a user's things and the machine's"
    [ice60]="a versioned file has a language and no hash"
    [ice69]="a shortcut or registry value refers to files of its own component only"
)
for rule in ice38 ice43 ice50 ice57 ice60 ice69; do
    found=$("$rule")
    check "${rule^^}: ${rules[$rule]}" '[[ -z "$found" ]]'
    [[ -z "$found" ]] || printf '%s\n' "$found" | sed "s/^/    ${rule^^}: /"
done
check "the unversioned README.txt and LICENSE.txt are hashed, and nothing else" \
    '[[ $(rows MsiFileHash | cut -f1 | sort | tr "\n" " ") == "LICENSE.txt README.txt " ]]'
check "the install writes no registry value of its own" '[[ -z "$registry" ]]'
# A component of Program Files is keyed by its file.
while read -r component; do
    component_key=$(awk -F '\t' -v c="$component" '$1 == c { print $6 }' <<< "$components")
    check "component $component is keyed by a file of its own" \
        '[[ $(awk -F "\t" -v k="$component_key" "\$1 == k { print \$2 }" <<< "$files_table") == "$component" ]]'
done < <(awk -F '\t' '$3 == "INSTALLDIR" { print $1 }' <<< "$components")

# The _Validation table, by which a validation tool checks every cell: a
# row for each column of each table, and none for a column that a table
# does not have (rows of Windows Installer's own tables that a wixl leaves
# out are left alone: Debian 13's writes five more empty ones than 12's),
# each saying what the column's own type says of empty cells (an
# upper-case type letter: it may be empty); and every cell of the package
# as its row wants it: not empty where it may not be, an integer within
# its range, one of its set, a key of its key table, an identifier, a GUID
# or a version where its kind says so. Table, Column, Nullable, MinValue,
# MaxValue, KeyTable, KeyColumn, Category, Set, Description.
validation=$(rows _Validation)
tables=$(msiinfo tables "$msi" 2> /dev/null | grep -v '^_' | LC_ALL=C sort)
# columns: each table's columns with their types, "Table Column Type".
columns=$(for table in $tables; do
    (cd "$work" && msiinfo export "$msi" "$table") | tr -d '\r' | sed -n 1,2p |
        awk -F '\t' -v OFS='\t' -v t="$table" 'NR == 1 { for (i = 1; i <= NF; i++) name[i] = $i }
                                             NR == 2 { for (i = 1; i <= NF; i++) print t, name[i], $i }'
done)
# keys: each table's first column's values, "Table Value", for KeyTable.
keys=$(for table in $tables; do rows "$table" | awk -F '\t' -v OFS='\t' -v t="$table" '{ print t, $1 }'; done)
check "the installer has a _Validation table" '[[ -n "$validation" ]]'
# The rows of _Validation for the tables that the installer has.
validated_columns=$(awk -F '\t' -v OFS='\t' 'NR == FNR { t[$1] = 1; next } $1 in t { print $1, $2 }' \
    <(printf '%s\n' "$columns") <(printf '%s\n' "$validation") | LC_ALL=C sort)
check "_Validation has one row for each column of each table, and no other for those tables" \
    '[[ -n "$columns" && "$validated_columns" == "$(cut -f1,2 <<< "$columns" | LC_ALL=C sort)" ]]'
nullable_disagreements=$(awk -F '\t' 'NR == FNR { n[$1 "\t" $2] = $3; next }
    { want = ($3 ~ /^[A-Z]/) ? "Y" : "N"; if (n[$1 "\t" $2] != want) print $1 "." $2 }' \
    <(printf '%s\n' "$validation") <(printf '%s\n' "$columns"))
check "each column may be empty in _Validation as its type says" '[[ -z "$nullable_disagreements" ]]'
[[ -z "$nullable_disagreements" ]] || printf '%s\n' "$nullable_disagreements" | sed 's/^/    /'
printf '%s\n' "$validation" > "$work/validation.tsv"
printf '%s\n' "$columns" > "$work/columns.tsv"
printf '%s\n' "$keys" > "$work/keys.tsv"
invalid_cells=$(for table in $tables; do
    rows "$table" | awk -F '\t' -v t="$table" -v vf="$work/validation.tsv" -v cf="$work/columns.tsv" \
        -v kf="$work/keys.tsv" '
        FILENAME == vf { if ($1 == t) { nullable[$2] = $3; min[$2] = $4; max[$2] = $5
                                        keytable[$2] = $6; category[$2] = $8; set[$2] = $9 }
                         next }
        FILENAME == cf { if ($1 == t) name[++count] = $2; next }
        FILENAME == kf { key[$1 "\t" $2] = 1; next }
        {
            for (i = 1; i <= count; i++) {
                c = name[i]; v = $i; where = t "." c " \"" v "\""
                if (v == "") { if (nullable[c] == "N") print where ": empty"; continue }
                if (min[c] != "" && (v !~ /^-?[0-9]+$/ || v + 0 < min[c] + 0 || v + 0 > max[c] + 0))
                    print where ": not within " min[c] " to " max[c]
                if (set[c] != "" && index(";" set[c] ";", ";" v ";") == 0) print where ": not one of " set[c]
                if (keytable[c] != "") {
                    found = 0; n = split(keytable[c], kt, ";")
                    for (k = 1; k <= n; k++) if ((kt[k] "\t" v) in key) found = 1
                    # A Version cell is a version, or the key of a file whose version it shares.
                    if (!found && !(category[c] == "Version" && v ~ /^[0-9.]+$/))
                        print where ": no key of " keytable[c]
                }
                if (category[c] == "Identifier" && v !~ /^[A-Za-z_][A-Za-z0-9_.]*$/) print where ": not an identifier"
                if (category[c] == "UpperCase" && v !~ /^[A-Z_][A-Z0-9_.]*$/) print where ": not upper case"
                # (mawk, the awk of Debian, knows no {n} in its patterns.)
                if (category[c] == "Guid" && (length(v) != 38 ||
                    v !~ /^\{[0-9A-F]+-[0-9A-F]+-[0-9A-F]+-[0-9A-F]+-[0-9A-F]+\}$/)) print where ": not a GUID"
                if (category[c] == "Version" && !found &&
                    (v !~ /^[0-9]+(\.[0-9]+)*$/ || split(v, parts, ".") > 4)) print where ": not a version"
                if (category[c] == "Language" && v !~ /^[0-9]+(,[0-9]+)*$/) print where ": not a language"
            }
        }' "$work/validation.tsv" "$work/columns.tsv" "$work/keys.tsv" -
done)
check "every cell of every table is as _Validation wants it" '[[ -z "$invalid_cells" ]]'
[[ -z "$invalid_cells" ]] || printf '%s\n' "$invalid_cells" | head -n 20 | sed 's/^/    /'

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
