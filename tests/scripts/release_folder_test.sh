#!/usr/bin/env bash
# The release command's refusals, as a user meets them: real runs of
# scripts/release.sh from a copy of the checkout, each given a folder it must
# not replace, a path a build breaks on, or a place it cannot write. Each ends
# before anything is built or installed, in one line that says what to do,
# and leaves every file and folder as it was.
# Each check's condition is shell code in single quotes, evaluated when it
# is checked: its expansions and the variables it reads are meant for then.
# shellcheck disable=SC2016,SC2034
set -uo pipefail
# shellcheck source=checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

# Everything the runs may touch lies in $work/area; their words in $work/said.
area=$work/area
checkout="$area/home/Ünterricht 3b/velmora"
copy_checkout "$checkout"

# release [VAR=VALUE...] [--] [ARGUMENT...]: a run from the checkout's
# folder, with the variables set; its words in $work/said, its status in
# $work/status. A run that is not refused goes on to build: cut off.
release() {
    local variables=()
    while [[ $# -gt 0 && "$1" == *=* && "$1" != /* ]]; do
        variables+=("$1")
        shift
    done
    [[ "${1:-}" != -- ]] || shift
    (cd "$checkout" && env "${variables[@]}" ${as_user[@]+"${as_user[@]}"} timeout 120 \
        bash "$script" "$@") > "$work/said" 2>&1
    echo $? > "$work/status"
}
script=$checkout/scripts/release.sh
as_user=()
# refused DESCRIPTION WORDS [VAR=VALUE...] [--] [ARGUMENT...]: the run ends
# with status 1 in one line that holds WORDS, having built, installed,
# made and removed nothing.
refused() {
    local description=$1 words=$2
    shift 2
    local before
    before=$(tree_state "$area")
    release "$@"
    check "$description: refused, saying \"$words\"" \
        '[[ $(cat "$work/status") == 1 && $(wc -l < "$work/said") == 1 ]] &&
         grep -qF -- "$words" "$work/said" || { sed "s/^/    /" "$work/said"; false; }'
    check "$description: nothing changed" '[[ $(tree_state "$area") == "$before" ]]'
}

# An earlier release as this command leaves one: its files, and their sums.
earlier=$area/earlier
mkdir -p "$earlier"
for name in velmora_1.2.0_amd64.deb velmora_1.2.0_arm64.deb velmora-1.2.0-windows-x86_64.zip \
    velmora-1.2.0-x64.msi velmora-1.2.0.html; do
    echo "$name's bytes" > "$earlier/$name"
done
(cd "$earlier" && sha256sum -- * > SHA256SUMS)
# make_release_like FOLDER: a copy of that earlier release.
make_release_like() {
    mkdir -p "$(dirname "$1")"
    cp -a "$earlier" "$1"
}

echo "precious" > "$area/a file"
mkdir -p "$area/photos" "$area/hidden only" "$area/a build/CMakeFiles" "$area/their build"
echo "holiday" > "$area/photos/beach.jpg"
echo "x" > "$area/photos/.thumbnail"
: > "$area/hidden only/.keep"
echo "CMAKE_CXX_COMPILER:FILEPATH=/usr/bin/g++" > "$area/a build/CMakeCache.txt"
echo "work" > "$area/their build/notes.txt"
make_release_like "$area/signed release"
echo "signature" > "$area/signed release/SHA256SUMS.asc"
make_release_like "$area/changed release"
echo "other bytes" > "$area/changed release/velmora-1.2.0.html"
make_release_like "$area/short release"
rm "$area/short release/velmora-1.2.0-x64.msi"
make_release_like "$area/foreign sums"
echo "notes" > "$area/foreign sums/notes.txt"
(cd "$area/foreign sums" && sha256sum -- * > SHA256SUMS)
make_release_like "$area/linked release"
ln -sf "$area/photos/beach.jpg" "$area/linked release/velmora-1.2.0.html"

builds=$area/builds
mkdir -p "$builds/linux"
# The folders a release must not go into, and what it must say.
refused "the checkout" "is the checkout or holds it" -- .
refused "the checkout, named by its path" "is the checkout or holds it" -- "$checkout"
refused "a folder that holds the checkout" "is the checkout or holds it" -- ..
ln -s "$checkout" "$area/linked checkout"
checkout=$area/linked\ checkout script=$area/linked\ checkout/scripts/release.sh
refused "the checkout, reached through a link" "$(realpath "$checkout") is the checkout or holds it" -- .
checkout=$(realpath "$checkout") script=$(realpath "$script")
refused "a file" "is a file, not a folder" -- "$area/a file"
refused "a folder of photos" "not empty and not a release made by this command (it holds no SHA256SUMS)" \
    -- "$area/photos"
refused "a folder of photos: how to clear it" "empty it yourself (rm -r -- $area/photos)" -- "$area/photos"
refused "a folder holding only a hidden file" "not empty and not a release made by this command" \
    -- "$area/hidden only"
refused "an earlier release with a file beside it" "it holds what this command did not make (SHA256SUMS.asc)" \
    -- "$area/signed release"
refused "an earlier release with a changed file" "its files are not those its SHA256SUMS lists" \
    -- "$area/changed release"
refused "an earlier release with a file missing" "its files are not those its SHA256SUMS lists" \
    -- "$area/short release"
refused "sums of other files than Velmora's" "its SHA256SUMS lists other files than Velmora's" \
    -- "$area/foreign sums"
refused "a release file that is a link" "it holds what this command did not make (velmora-1.2.0.html)" \
    -- "$area/linked release"
refused "the build folder" "is the build folder $builds" VELMORA_RELEASE_BUILD="$builds" -- "$builds"
refused "a folder in the build folder" "is the build folder $builds, lies in it or holds it" \
    VELMORA_RELEASE_BUILD="$builds" -- "$builds/release"
refused "a folder that holds the build folder" "is the build folder $area/rel/builds, lies in it or holds it" \
    VELMORA_RELEASE_BUILD="$area/rel/builds" -- "$area/rel"
refused "another build folder" "is a build folder (it holds a CMakeCache.txt)" -- "$area/a build"
refused "the checkout as the build folder" "the build folder $checkout is the checkout or holds it" \
    VELMORA_RELEASE_BUILD="$checkout" -- "$area/new"
refused "someone else's folder as the build folder" "holds what this command did not make, and each run empties it" \
    VELMORA_RELEASE_BUILD="$area/their build" -- "$area/new"
mkdir -p "$area/src/linux/kernel" "$area/old builds/linux" "$area/old builds/freeglut/source"
echo "obj-y += fork.o" > "$area/src/linux/kernel/Makefile"
echo "CMAKE_PROJECT_NAME:STATIC=velmora" > "$area/old builds/linux/CMakeCache.txt"
refused "a folder of sources as the build folder" "the build folder $area/src holds what this command did not make" \
    VELMORA_RELEASE_BUILD="$area/src" -- "$area/new"
refused "an earlier run's builds, made before the build folder was marked, are taken for the build folder" \
    "$area/photos is not empty and not a release" VELMORA_RELEASE_BUILD="$area/old builds" -- "$area/photos"
refused "a file as the build folder" "the build folder $area/a file is a file" \
    VELMORA_RELEASE_BUILD="$area/a file" -- "$area/new"
refused "a folder where nobody may write" "cannot write in /proc, where the release /proc/velmora-release goes" \
    -- /proc/velmora-release
refused "two folders" "usage: bash scripts/release.sh [OUT]" -- "$area/new" "$area/other"
refused "an empty path" "usage: bash scripts/release.sh [OUT]" -- ""
refused "an option" "usage: bash scripts/release.sh [OUT]" -- --help

# The characters a build breaks on, in the checkout's path (the folder
# above it renamed) and in the build folder's; the sentence that README
# says too. The others that were measured pass these checks (the run is
# then refused for its file instead).
rule="The checkout's path and the build folder's path may not hold any of these characters:"
rule+=" ' \" \` \\ \$ & ; | < > ( ) [ ] # % :"
check "README's release section holds the sentence on paths" 'grep -qF -- "$rule" "$root/README.md"'
characters=("'" '"' '`' "\\" '$' '&' ';' '|' '<' '>' '(' ')' '[' ']' '#' '%' ':')
for character in "${characters[@]}"; do
    refused "$character in the build folder's path" "$area/b${character}d: $rule" \
        VELMORA_RELEASE_BUILD="$area/b${character}d" -- "$area/new"
done
top=$(dirname "$checkout")
for character in "${characters[@]}"; do
    named="$area/home/class $character 3b"
    mv "$top" "$named"
    top=$named
    checkout=$named/velmora
    script=$checkout/scripts/release.sh
    refused "$character in the checkout's path" "$checkout: $rule" -- "$area/new"
done
named="$area/home/Ünterricht 3b *?!{}=,@~^+"
mv "$top" "$named"
checkout=$named/velmora
script=$checkout/scripts/release.sh
refused "a checkout under \"Ünterricht 3b *?!{}=,@~^+\"" "$area/a file is a file" -- "$area/a file"

# A user who may not write where the release goes: nobody, for root
# (setpriv is util-linux's, which every Debian has), or a folder of the
# user's own that is read-only.
if [[ $(id -u) -eq 0 ]]; then
    chmod -R a+rX "$work"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    locked=$area/photos
else
    locked=$area/locked
    mkdir "$locked"
    chmod 555 "$locked"
fi
refused "a folder the user may not write in" \
    "cannot write in $locked, where the release $locked/release goes: name a folder you may write in" \
    -- "$locked/release"
# Without root or sudo, a machine that lacks arm64 among dpkg's
# architectures (a stand-in dpkg says so; only a stand-in can on a machine
# that has it): what to do, before the build folder is emptied, and the
# new folder beside the release's gone with the folders made for it.
if ! command -v sudo > /dev/null; then
    mkdir -p "$area/users/bin" "$area/users/builds"
    cat > "$area/users/bin/dpkg" << 'STUB'
#!/usr/bin/env bash
# dpkg, but for a machine without foreign architectures.
[[ "$1" == --print-foreign-architectures ]] && exit 0
exec /usr/bin/dpkg "$@"
STUB
    chmod 755 "$area/users/bin/dpkg"
    make_release_like "$area/users/earlier release"
    [[ $(id -u) -ne 0 ]] || chown -R nobody "$area/users"
    refused "arm64 to be added, without root or sudo" \
        "the release needs root to add arm64 to dpkg's architectures (dpkg --add-architecture arm64)" \
        PATH="$area/users/bin:$PATH" VELMORA_RELEASE_BUILD="$area/users/builds" -- "$area/users/new/release"
    # The same refusal shows an earlier release taken for one, to be replaced.
    refused "an earlier release, to be replaced, needing arm64 first" \
        "the release needs root to add arm64" \
        PATH="$area/users/bin:$PATH" VELMORA_RELEASE_BUILD="$area/users/builds" -- "$area/users/earlier release"
else
    echo "(sudo is installed here: the refusal without it is not checked)"
fi
as_user=()

finish_checks
