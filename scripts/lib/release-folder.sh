# shellcheck shell=bash
# Where the release command builds and where it puts the release: the checks
# on its folders and on what it may install, made before anything is built;
# a new folder beside the release's, filled with the files; and the move of
# that folder into place once every file is made. Sourced, after
# root-and-exit.sh.

# The sentence that README's release section holds too: the characters
# that, measured one by one, break a build when the checkout's or the build
# folder's path holds them (CMake's lists and escapes, the Makefiles'
# commands, the shell that windres runs the preprocessor through for
# freeglut's Windows resources, Emscripten's Python).
velmora_release_path_rule="The checkout's path and the build folder's path may not hold any of these characters: ' \" \` \\ \$ & ; | < > ( ) [ ] # % :"
velmora_release_path_characters="'\"\`\\\$&;|<>()[]#%:"

# release_refuse MESSAGE...: the one line that says what is wrong and what
# to do, then the end of the command, before anything has been built.
release_refuse() {
    echo "release.sh: $*" >&2
    exit 1
}

# path_within PATH FOLDER: true when PATH is FOLDER or lies inside it (both
# absolute and without "." or ".." parts, as realpath gives them).
path_within() {
    [[ "$1" == "$2" || "$1" == "${2%/}/"* ]]
}

# folder_entries FOLDER: the names in FOLDER, hidden ones too, one a line.
folder_entries() {
    find "$1" -mindepth 1 -maxdepth 1 -printf '%f\n'
}

# release_folder_problem FOLDER: nothing when FOLDER (which exists) holds
# only what this command makes, a SHA256SUMS and the files it lists, each
# Velmora's and as the sums say; otherwise the reason, in a few words.
release_folder_problem() {
    local folder=$1
    [[ -f "$folder/SHA256SUMS" && ! -L "$folder/SHA256SUMS" ]] || {
        echo "it holds no SHA256SUMS"
        return 0
    }
    local listed
    # "SUM  NAME" lines, and a name that is one of Velmora's files.
    if grep -qvE '^[0-9a-f]{64}  velmora[-_][^/]*$' "$folder/SHA256SUMS"; then
        echo "its SHA256SUMS lists other files than Velmora's"
        return 0
    fi
    listed=$(sed 's/^[0-9a-f]*  //' "$folder/SHA256SUMS" | LC_ALL=C sort)
    local entry others=()
    while IFS= read -r entry; do
        if [[ "$entry" != SHA256SUMS ]] && ! grep -qxF -- "$entry" <<< "$listed"; then
            others+=("$entry")
        elif [[ -L "$folder/$entry" || ! -f "$folder/$entry" ]]; then
            others+=("$entry")
        fi
    done < <(folder_entries "$folder" | LC_ALL=C sort)
    if ((${#others[@]} > 0)); then
        echo "it holds what this command did not make (${others[*]})"
        return 0
    fi
    if ! (cd "$folder" && sha256sum --quiet --strict -c SHA256SUMS > /dev/null 2>&1); then
        echo "its files are not those its SHA256SUMS lists (one is missing or was changed)"
    fi
}

# The mark that this command leaves in its build folder, so that a later
# run knows the folder for its own before it removes it.
velmora_release_build_mark=.velmora-release-build

# earlier_release_build FOLDER: true when FOLDER holds this command's mark,
# or only what it made there before it left a mark: Velmora's builds, each
# with its CMake cache, and freeglut's source, build and install.
earlier_release_build() {
    [[ -f "$1/$velmora_release_build_mark" ]] && return 0
    local entry
    while IFS= read -r entry; do
        case "$entry" in
        linux | arm64 | windows | web)
            grep -qx 'CMAKE_PROJECT_NAME:STATIC=velmora' "$1/$entry/CMakeCache.txt" 2> /dev/null || return 1
            ;;
        freeglut)
            ! folder_entries "$1/freeglut" | grep -qvxE 'apt|source|source\.log|build|build\.log|install' || return 1
            ;;
        *) return 1 ;;
        esac
    done < <(folder_entries "$1")
}

# check_release_folders OUT BUILDS: refuses, each in one line with what to
# do, an OUT or BUILDS whose path holds a character that breaks the build,
# an OUT that is a file, the checkout or holds it, is the build folder or
# another, lies in it or holds it, or holds anything but an earlier release;
# and a BUILDS that is a file, the checkout or holds it, or holds anything
# but an earlier release's builds (the command removes it). Both absolute,
# as realpath gives them.
check_release_folders() {
    local out=$1 builds=$2
    local path
    # The checkout's path as the builds are given it, and as realpath gives
    # it, to be compared with the others (the same but through a link).
    for path in "${velmora_root:?}" "$builds"; do
        if [[ "$path" == *["$velmora_release_path_characters"]* ]]; then
            release_refuse "$path: $velmora_release_path_rule (README, \"Releases\");" \
                "move the checkout, or name another build folder in VELMORA_RELEASE_BUILD"
        fi
    done
    local root
    root=$(realpath "$velmora_root")
    if [[ -e "$out" && ! -d "$out" ]]; then
        release_refuse "$out is a file, not a folder: name a folder for the release (a new one, an empty one or an earlier release)"
    fi
    if path_within "$root" "$out"; then
        release_refuse "$out is the checkout or holds it: name a folder of its own for the release, such as $root/release"
    fi
    if path_within "$out" "$builds" || path_within "$builds" "$out"; then
        release_refuse "$out is the build folder $builds, lies in it or holds it: name another folder for the release," \
            "or another build folder in VELMORA_RELEASE_BUILD"
    fi
    if [[ -f "$out/CMakeCache.txt" ]]; then
        release_refuse "$out is a build folder (it holds a CMakeCache.txt): name another folder for the release"
    fi
    if [[ -e "$builds" && ! -d "$builds" ]]; then
        release_refuse "the build folder $builds is a file: remove it, or name another build folder in VELMORA_RELEASE_BUILD"
    fi
    if path_within "$root" "$builds"; then
        release_refuse "the build folder $builds is the checkout or holds it: name another in VELMORA_RELEASE_BUILD," \
            "such as $root/build-release"
    fi
    if [[ -d "$builds" ]] && ! earlier_release_build "$builds"; then
        release_refuse "the build folder $builds holds what this command did not make, and each run empties it:" \
            "name another in VELMORA_RELEASE_BUILD, or empty it yourself (rm -r -- $(printf %q "$builds"))"
    fi
    if [[ -d "$out" ]] && [[ -n $(folder_entries "$out") ]]; then
        local problem
        problem=$(release_folder_problem "$out")
        if [[ -n "$problem" ]]; then
            release_refuse "$out is not empty and not a release made by this command ($problem), which it would" \
                "replace: empty it yourself (rm -r -- $(printf %q "$out")) or name a new or empty folder"
        fi
    fi
}

# check_release_can_install PACKAGE...: when dpkg lacks the arm64
# architecture or one of the packages, and nothing here can install (not
# root, and no sudo), says in one line what to do.
check_release_can_install() {
    local missing=() package
    for package in "$@"; do
        grep -q "install ok installed" <<< "$(dpkg-query -W -f='${Status}' "$package" 2> /dev/null)" ||
            missing+=("$package")
    done
    local needs=()
    grep -qx arm64 <<< "$(dpkg --print-foreign-architectures)" ||
        needs+=("add arm64 to dpkg's architectures (dpkg --add-architecture arm64)")
    ((${#missing[@]} == 0)) || needs+=("install ${missing[*]}")
    ((${#needs[@]} > 0)) || return 0
    [[ $(id -u) -ne 0 ]] || return 0
    command -v sudo > /dev/null && return 0
    local joined=${needs[0]}
    ((${#needs[@]} == 1)) || joined+=" and ${needs[1]}"
    release_refuse "the release needs root to $joined, and sudo is not here: run it as root, or have root do that first"
}

# start_release_folder OUT: a new, empty folder beside OUT, where the files
# are made (velmora_release_new); it goes when the command fails, with the
# folders above it that were made for it. Says plainly when OUT's folder
# cannot be written.
start_release_folder() {
    local out=$1
    local parent
    parent=$(dirname "$out")
    velmora_release_made_parent=$parent
    while [[ ! -e "$(dirname "$velmora_release_made_parent")" ]]; do
        velmora_release_made_parent=$(dirname "$velmora_release_made_parent")
    done
    [[ ! -e "$velmora_release_made_parent" ]] || velmora_release_made_parent=""
    at_exit 'abandon_release_folder'
    if ! mkdir -p "$parent" 2> /dev/null ||
        ! velmora_release_new=$(mktemp -d "$parent/.$(basename "$out").new-XXXXXX" 2> /dev/null); then
        release_refuse "cannot write in $parent, where the release $out goes: name a folder you may write in"
    fi
    # Made by mktemp for its owner alone; a release folder as mkdir makes one.
    chmod 755 "$velmora_release_new"
    if [[ -d "$out" && ! -w "$out" ]] && [[ -n $(folder_entries "$out") ]]; then
        release_refuse "cannot write in $out, whose earlier release this one replaces: name a folder you may write in"
    fi
}

# start_release_builds BUILDS: BUILDS emptied (check_release_folders has
# found it this command's) and marked as this command's. Says plainly when
# it cannot be written.
start_release_builds() {
    rm -rf -- "$1" 2> /dev/null || true
    if ! mkdir -p "$1" 2> /dev/null || ! : 2> /dev/null > "$1/$velmora_release_build_mark"; then
        release_refuse "cannot write the build folder $1: name one you may write in, in VELMORA_RELEASE_BUILD"
    fi
}

# abandon_release_folder: on exit, what start_release_folder made, unless
# finish_release_folder has made it the release.
abandon_release_folder() {
    [[ -z "${velmora_release_new:-}" ]] || rm -rf -- "$velmora_release_new"
    [[ -z "${velmora_release_made_parent:-}" ]] ||
        find "$velmora_release_made_parent" -depth -type d -empty -delete 2> /dev/null
}

# finish_release_folder OUT: the new folder, every file made, becomes OUT;
# an earlier release there goes only once the new one is in its place.
finish_release_folder() {
    local out=$1
    local new=$velmora_release_new
    local old=${new%.new-*}.old-${new##*.new-}
    if [[ -d "$out" ]] && ! mv -T -- "$out" "$old"; then
        echo "could not move the earlier release $out aside (mv's words above); the new one is in $new" >&2
        velmora_release_new=""
        exit 1
    fi
    if ! mv -T -- "$new" "$out"; then
        [[ ! -d "$old" ]] || mv -T -- "$old" "$out"
        echo "could not move the new release into $out (mv's words above); it is in $new" >&2
        velmora_release_new=""
        exit 1
    fi
    velmora_release_new=""
    velmora_release_made_parent=""
    rm -rf -- "$old"
}
