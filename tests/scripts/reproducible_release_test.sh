#!/usr/bin/env bash
# The release files that scripts/release.sh made, built again from this
# checkout as another builder would: from a copy of the source in another
# folder, whose path, as the build's, holds spaces ("My projects"), at
# another time, with another umask, locale and time zone. The two sets must
# be the same bytes, SHA256SUMS included but for the MSI's line; the MSI
# the same tables, streams and files, since wixl writes a new package code
# and its own time into the summary of every MSI it makes. Where two files
# differ, diffoscope shows where, cut to a readable length.
# Usage: reproducible_release_test.sh RELEASE_DIR
# Each check's condition is shell code in single quotes, evaluated when it
# is checked: its expansions and the variables it reads are meant for then.
# shellcheck disable=SC2016
set -uo pipefail
# shellcheck source=checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
first=$(realpath "${1:?usage: reproducible_release_test.sh RELEASE_DIR}")

# Folders of another depth and length than the checkout and build-release/,
# with spaces in them, so that a path kept in a file moves what follows it
# and a path split at a space fails; the release's folder holding an
# earlier release; umask 077 where the first build most likely had 022; a
# time zone as a POSIX rule, which needs no tzdata, 13 hours ahead of UTC; and German, whose collation sorts "-" and "_" apart
# from their bytes and whose numbers have decimal commas, made from
# Debian's locales package into a folder of the test's own (LOCPATH), so
# that the system's locales stay as they are.
second="$work/another builder/in a deeper folder"
source_copy="$second/Velmora source"
mkdir -p "$source_copy" "$work/locales"
check "the source is copied into a folder whose path holds spaces" \
    'git -C "$root" ls-files -z | tar -C "$root" --null -T - -cf - | tar -C "$source_copy" -xf -'
check "a German locale is made for the second build" \
    'localedef -i de_DE -f UTF-8 "$work/locales/de_DE.UTF-8" 2> /dev/null;
     [[ $(LOCPATH=$work/locales LC_ALL=de_DE.UTF-8 locale -k LC_NUMERIC 2>&1 | sed -n 1p) == decimal_point=\",\" ]]'
# The second release's folder holds an earlier one, another version's
# files with their sums, which the new release replaces whole.
mkdir -p "$second/release files"
for name in velmora_1.2.0_amd64.deb velmora-1.2.0.html; do
    echo "the bytes of $name" > "$second/release files/$name"
done
(cd "$second/release files" && sha256sum -- velmora_1.2.0_amd64.deb velmora-1.2.0.html > SHA256SUMS)
started=$SECONDS
check "the release files build again, elsewhere and otherwise" \
    '(umask 077; export TZ=XST-13 LOCPATH=$work/locales LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8
      VELMORA_RELEASE_BUILD="$second/build folder" bash "$source_copy/scripts/release.sh" "$second/release files") \
        > "$second/release.log" 2>&1 || { tail -n 30 "$second/release.log"; false; }'
echo "the second build took $((SECONDS - started)) s"
check "the new release replaced the earlier one in its folder (rwxr-xr-x), leaving nothing beside it" \
    '[[ $(cd "$second/release files" && ls) == "$(cd "$first" && ls)" &&
       $(stat -c %A "$second/release files") == drwxr-xr-x &&
       $(cd "$second" && LC_ALL=C ls -A | tr "\n" /) == "Velmora source/build folder/release files/release.log/" ]]'

# shellcheck source=msi_contents.sh
source "$(dirname "${BASH_SOURCE[0]}")/msi_contents.sh"
# show_difference A B: where two files differ, in diffoscope's words.
show_difference() {
    command -v diffoscope > /dev/null || return 0
    diffoscope --text - --max-report-size 200000 "$1" "$2" 2>&1 | head -n 120 | sed 's/^/    /'
}

files=$(cd "$first" && ls)
echo "release files: $(tr '\n' ' ' <<< "$files")"
for kind in .orig.tar.xz -1.dsc -1.debian.tar.xz -1_amd64.deb -1_arm64.deb -windows-x86_64.zip -x64.msi .html SHA256SUMS; do
    check "the release has its *$kind" 'grep -q -- "$kind$" <<< "$files"'
done
check "SHA256SUMS holds every other file's sum" \
    '[[ $(wc -l < "$first/SHA256SUMS") -eq $(($(wc -l <<< "$files") - 1)) ]] &&
     (cd "$first" && sha256sum --quiet -c SHA256SUMS)'
for file in $files; do
    a=$first/$file
    b=$second/release\ files/$file
    case "$file" in
    *.msi)
        check "$file: the same tables, files and icon" \
            '[[ -f "$b" ]] && cmp -s <(msi_contents "$a") <(msi_contents "$b")'
        [[ -f "$b" ]] && ! cmp -s <(msi_contents "$a") <(msi_contents "$b") &&
            diff -U2 <(msi_contents "$a") <(msi_contents "$b") | head -n 40 | sed 's/^/    /'
        ;;
    SHA256SUMS)
        check "$file: the same sums, but for the MSI's" \
            'cmp -s <(grep -v "\.msi$" "$a") <(grep -v "\.msi$" "$b")'
        ;;
    *)
        check "$file: the same bytes" 'cmp -s "$a" "$b"'
        [[ -f "$b" ]] && ! cmp -s "$a" "$b" && show_difference "$a" "$b"
        ;;
    esac
done
finish_checks
