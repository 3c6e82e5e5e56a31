# shellcheck shell=bash
# Building for 64-bit Windows with MinGW-w64: what it needs from Debian,
# freeglut from Debian's own source package, built static, and the
# program's two packages, the ZIP and the MSI. Sourced, after build.sh.

# MinGW-w64's C and C++ compilers with POSIX threads (GoogleTest's threads
# need them), icoutils for the program's icon, Info-ZIP's zip and unzip to
# make the ZIP and look into it, and msitools' wixl, which makes the MSI,
# with msitools to read it.
# shellcheck disable=SC2034 # read by the scripts that source this
velmora_windows_build_packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix icoutils zip unzip
    wixl msitools)
velmora_windows_toolchain=${velmora_root:?}/cmake/mingw-w64-x86_64.cmake

# fetch_freeglut_source DIR: freeglut's source from Debian's own source
# package, through an apt configuration of its own under DIR: the system's
# package sources, as deb-src entries, and lists and downloads kept in DIR,
# so that /etc/apt stays as it is. apt checks the archive's signatures and
# the files' checksums. Sets velmora_freeglut_source to the unpacked tree;
# a tree already there is used as it is. Where the package sources hold
# only freeglut's upstream tarball (a mirror of Debian testing may), that
# tarball is the source, and this says so each time; where Debian's parts
# came but would not unpack, the build fails and says why: it never builds
# from another source than Debian's in silence.
fetch_freeglut_source() {
    local dir=$1
    local found upstream_only_note=$dir/source/upstream-tarball-only
    found=$(find "$dir/source" -maxdepth 1 -type d -name 'freeglut-*' 2> /dev/null | head -n 1) || true
    if [[ -n "$found" ]]; then
        velmora_freeglut_source=$found
        [[ ! -f "$upstream_only_note" ]] || say_freeglut_upstream_only "$(cat "$upstream_only_note")"
        return 0
    fi
    echo "fetching freeglut's source package"
    local apt=$dir/apt
    rm -rf "$apt" "$dir/source"
    mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial" "$dir/source"
    local list
    for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        if [[ -f "$list" ]]; then
            sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$list"
        fi
    done > "$apt/sources.list.d/system-sources.list"
    for list in /etc/apt/sources.list.d/*.sources; do
        if [[ -f "$list" ]]; then
            sed 's/^Types:.*/Types: deb-src/' "$list" > "$apt/sources.list.d/$(basename "$list")"
        fi
    done
    cat > "$apt/apt.conf" << CONF
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$apt/sources.list.d";
Dir::State::Lists "$apt/lists";
Dir::Cache "$apt/cache";
CONF
    # apt downloads as its own user where it may write.
    if [[ $(id -u) -eq 0 ]] && id _apt > /dev/null 2>&1; then
        chown -R _apt "$apt/lists" "$dir/source"
    fi
    local output
    output=$(APT_CONFIG=$apt/apt.conf apt-get update 2>&1) || true
    if ! (cd "$dir/source" && APT_CONFIG=$apt/apt.conf apt-get source -q freeglut > ../source.log 2>&1); then
        local dsc tarball
        dsc=$(find "$dir/source" -maxdepth 1 -name 'freeglut_*.dsc' | head -n 1)
        if [[ -n "$dsc" ]]; then
            # Debian's packaging came, but dpkg-source could not lay out the
            # patched tree (under a faked clock, as reprotest gives, it
            # cannot set the patched files' times): the upstream tarball
            # alone would be freeglut without Debian's patches.
            cat "$dir/source.log" >&2
            echo "could not unpack freeglut's Debian source package $(basename "$dsc") (dpkg-source's words above):" \
                "the Windows build takes freeglut from Debian's patched source only, and stops here" >&2
            rm -rf "$dir/source"
            exit 1
        fi
        # A mirror may carry the upstream tarball of a release's source but
        # not the Debian parts (the .dsc and the packaging): apt keeps only
        # the files whose checksums match the signed index, so the upstream
        # tarball alone is still checked.
        tarball=$(find "$dir/source" -maxdepth 1 -name 'freeglut_*.orig.tar.*' | head -n 1)
        if [[ -z "$tarball" ]] || ! tar -xf "$tarball" -C "$dir/source"; then
            printf '%s\n' "$output" >&2
            cat "$dir/source.log" >&2
            echo "could not fetch freeglut's source package" >&2
            exit 1
        fi
        basename "$tarball" > "$upstream_only_note"
        say_freeglut_upstream_only "$(basename "$tarball")"
    fi
    velmora_freeglut_source=$(find "$dir/source" -maxdepth 1 -type d -name 'freeglut-*' | head -n 1)
}

# say_freeglut_upstream_only TARBALL: that the Windows build's freeglut is
# upstream's source alone, without Debian's patches, and why.
say_freeglut_upstream_only() {
    echo "NOTE: this machine's package sources give only freeglut's upstream tarball, $1 (checked by apt)," \
        "not Debian's packaging: the Windows build's freeglut is upstream's source without Debian's patches"
}

# build_freeglut_for_windows DIR: freeglut's source fetched into DIR and
# built static for Windows there, once; sets velmora_freeglut_config to the
# folder of its CMake package, for -DFreeGLUT_DIR.
build_freeglut_for_windows() {
    local dir=$1
    fetch_freeglut_source "$dir"
    local prefix=$dir/install
    if [[ ! -f "$prefix/lib/cmake/FreeGLUT/FreeGLUTConfig.cmake" ]]; then
        echo "building freeglut for Windows"
        local log=$dir/build.log
        : > "$log"
        # freeglut 3.4 asks for CMake 3.0, which CMake 4 no longer accepts
        # but for projects raised, by CMake's own setting, to 3.5 (its
        # oldest): given to CMake 4 alone, so that older CMake builds the
        # same bytes as before.
        local policy=()
        local cmake_major
        cmake_major=$(cmake --version | sed -n 's/^cmake version \([0-9]*\)\..*/\1/p')
        ((cmake_major < 4)) || policy=(-DCMAKE_POLICY_VERSION_MINIMUM=3.5)
        logged "$log" cmake -S "$velmora_freeglut_source" -B "$dir/build" "${policy[@]}" \
            -DCMAKE_TOOLCHAIN_FILE="$velmora_windows_toolchain" \
            -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
            -DFREEGLUT_BUILD_SHARED_LIBS=OFF -DFREEGLUT_BUILD_STATIC_LIBS=ON -DFREEGLUT_BUILD_DEMOS=OFF \
            -DFREEGLUT_REPLACE_GLUT=ON
        logged "$log" cmake --build "$dir/build" -j "$(nproc)"
        logged "$log" cmake --install "$dir/build"
    fi
    # shellcheck disable=SC2034 # read by the scripts that source this
    velmora_freeglut_config=$prefix/lib/cmake/FreeGLUT
}

# pack_windows BUILD_DIR: the ZIP a Windows user unpacks and the MSI a
# school's IT deploys, in BUILD_DIR (cmake/Windows.cmake makes both).
pack_windows() {
    logged "$1/build.log" cmake --build "$1" --target velmora_zip velmora_msi
}
