#!/usr/bin/env bash
# The Windows ZIP as a user gets it: velmora.exe beside a README for Windows
# (how to run it, the controls), the licence and the release notes as text
# files; the exe a program of Windows' GUI subsystem (no console beside its
# window) that needs only Windows' own DLLs (everything else linked in),
# marked for ASLR and DEP, with its icon in every size, its version
# information and its application manifest (run as the invoker, for
# Windows 10 and 11, aware of each monitor's DPI).
# Usage: windows_package_test.sh ZIP VERSION
# Each check's condition is shell code in single quotes, evaluated when it
# is checked: its expansions and the variables it reads are meant for then.
# shellcheck disable=SC2016,SC2034
set -uo pipefail
# shellcheck source=checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
zip=$1
version=$2
folder=velmora-$version-windows-x86_64

check "the ZIP unpacks" 'unzip -q "$zip" -d "$work"'
for file in velmora.exe README.txt LICENSE.txt NEWS.txt; do
    check "the ZIP holds $folder/$file" '[[ -s "$work/$folder/$file" ]]'
done
check "the ZIP holds nothing else" '[[ $(find "$work/$folder" -type f | wc -l) -eq 4 ]]'
# Windows' line ends (CRLF) on every line, as Notepad before Windows 10
# 1809 needs them; the licence and the release notes otherwise the source's.
crlf_lines() { [[ -s "$1" ]] && ! grep -qv $'\r$' "$1"; }
for file in README.txt LICENSE.txt NEWS.txt; do
    check "$file ends each line with CRLF" 'crlf_lines "$work/$folder/$file"'
done
check "LICENSE.txt and NEWS.txt are the source's LICENSE and NEWS" \
    'cmp -s <(tr -d "\r" < "$work/$folder/LICENSE.txt") "$root/LICENSE" &&
     cmp -s <(tr -d "\r" < "$work/$folder/NEWS.txt") "$root/NEWS"'
readme=$work/$folder/README.txt
check "the README is for Windows, of this version" \
    'grep -q "^Velmora $version for Windows" "$readme" && grep -q "Double-click velmora.exe" "$readme"'
check "the README lists the controls, Esc and the menu among them" \
    'grep -q "^| Esc |" "$readme" && grep -q "Quitter" "$readme"'
check "the README gives no Linux command" '! grep -qE "bash scripts/|apt |cmake " "$readme"'

exe=$work/$folder/velmora.exe
headers=$(x86_64-w64-mingw32-objdump -p "$exe" 2> /dev/null)
# Windows' own DLLs that freeglut, OpenGL and the C runtime call into.
windows_dlls=" ADVAPI32.dll GDI32.dll KERNEL32.dll msvcrt.dll OPENGL32.dll USER32.dll WINMM.dll "
imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<< "$headers")
echo "imports: $(tr '\n' ' ' <<< "$imports")"
check "the exe imports DLLs" '[[ -n "$imports" ]]'
for dll in $imports; do
    check "$dll is one of Windows' own" '[[ "$windows_dlls" == *" $dll "* ]]'
done
check "the exe is a GUI program, which opens no console" 'grep -q "(Windows GUI)" <<< "$headers"'
for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
    check "the exe is marked $flag" 'grep -qw "$flag" <<< "$headers"'
done

resources=$(wrestool -l "$exe" 2> /dev/null)
check "the exe carries one icon group" '[[ $(grep -c "type=group_icon" <<< "$resources") -eq 1 ]]'
check "the icon comes in every size of the Linux build's" \
    '[[ $(grep -c "type=icon " <<< "$resources") -eq 6 ]]'
# The version resource's strings, one per line: each name, then its value.
version_info=$(wrestool -x --raw --type=16 "$exe" 2> /dev/null | strings -el)
version_value() { grep -A1 -x "$1" <<< "$version_info" | sed -n 2p; }
check "the version information names the product" '[[ $(version_value ProductName) == Velmora ]]'
check "the version information gives version $version" \
    '[[ $(version_value ProductVersion) == "$version" && $(version_value FileVersion) == "$version" ]]'
check "the version information names the licence" '[[ $(version_value LegalCopyright) == *"MIT licence" ]]'

# The manifest is resource 1 of type 24 (RT_MANIFEST), which Windows reads
# as the process starts; a second one, or one of another number, it would
# not read.
check "the exe carries one manifest, as resource 1" \
    '[[ $(grep -c "type=24" <<< "$resources") -eq 1 ]] && grep -q "type=24 --name=1 " <<< "$resources"'
manifest=$(wrestool -x --raw --type=24 --name=1 "$exe" 2> /dev/null)
check "the manifest is the source's" 'cmp -s <(printf "%s\n" "$manifest") "$root/platform/win32/velmora.manifest"'
check "the manifest runs the program as whoever starts it" \
    'grep -q "<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>" <<< "$manifest"'
check "the manifest names Windows 10 and 11" \
    'grep -q "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>" <<< "$manifest"'
check "the manifest makes the program aware of each monitor's DPI" \
    'grep -q ">PerMonitorV2, PerMonitor</dpiAwareness>" <<< "$manifest" &&
     grep -q ">true/pm</dpiAware>" <<< "$manifest"'
finish_checks
