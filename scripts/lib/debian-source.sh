# shellcheck shell=bash
# Velmora's Debian source package (debian/): the orig tarball made from the
# tracked files, the .dsc with its debian tarball, and binary packages built
# from it by dpkg-buildpackage, as Debian's builders build them. Sourced,
# after packages.sh.

# What making and building the source package needs here, beside the
# program's build (build.sh's packages): dpkg-source and dpkg-buildpackage,
# debhelper with its CMake build system, xz, and GoogleTest for the tests
# that the build runs (debian/control's <!nocheck> dependencies, XTest and
# libpng for the tests' X helpers among them, are build.sh's).
# shellcheck disable=SC2034 # read by the scripts that source this
velmora_debian_packages=(dpkg-dev debhelper xz-utils libgtest-dev)

# debian_version: the package's version (upstream and Debian revision),
# from debian/changelog.
debian_version() {
    dpkg-parsechangelog -l "${velmora_root:?}/debian/changelog" -S Version
}

# debian_source_date_epoch: the one time of every file packed, in seconds
# since 1970 UTC: SOURCE_DATE_EPOCH when the builder gives one, else the
# changelog entry's, which is the newest release's date in NEWS at noon UTC
# (debian_checks_test.sh holds the two together), the time that
# dpkg-buildpackage itself takes.
debian_source_date_epoch() {
    if [[ -n "${SOURCE_DATE_EPOCH:-}" ]]; then
        echo "$SOURCE_DATE_EPOCH"
    else
        dpkg-parsechangelog -l "$velmora_root/debian/changelog" -S Timestamp
    fi
}

# upstream_files: the checkout's tracked files, but for debian/ and the
# record of released files (releases/, which a release adds to once it is
# made, so it cannot be in what it records), NUL after each. A copy without git's records (a release's source tree, the
# rebuild test's copy) is taken to be its tracked files, whatever lies in
# it but for .git.
upstream_files() {
    if git -C "$velmora_root" rev-parse --is-inside-work-tree > /dev/null 2>&1; then
        git -C "$velmora_root" ls-files -z
    else
        (cd "$velmora_root" && find . -path ./.git -prune -o \( -type f -o -type l \) -printf '%P\0')
    fi | grep -zEv '^(debian|releases)/' | LC_ALL=C sort -z
}

# make_debian_source DIR: the source package in DIR, as a Debian archive
# holds it: velmora_<version>.orig.tar.xz, velmora_<version>-<revision>.dsc
# and .debian.tar.xz. Every file is packed with the one time, owned by root
# and with the modes that a checkout under umask 022 gives (a+r, a+x where
# the owner may run it), in the names' byte order, so that the same commit
# gives the same bytes. Sets velmora_dsc to the .dsc.
make_debian_source() {
    local dir=$1
    local version upstream epoch
    version=$(debian_version)
    upstream=${version%-*}
    epoch=$(debian_source_date_epoch)
    mkdir -p "$dir"
    local orig=$dir/velmora_$upstream.orig.tar.xz
    echo "making $(basename "$orig") from the tracked files"
    upstream_files | tar -C "$velmora_root" --null -T - --create --format=gnu --sort=name \
        --owner=0 --group=0 --numeric-owner --mtime="@$epoch" --mode=go=rX,u+rw,a-s \
        --transform="s,^,velmora-$upstream/," -f - | xz -6 -T1 -c > "$orig"
    # The tree that dpkg-source packs: the orig's files and debian/, with
    # the same modes and time, whatever the umask and checkout time here.
    local tree=$dir/velmora-$upstream
    rm -rf "$tree"
    mkdir -p "$tree"
    tar -C "$tree" --strip-components=1 -xJf "$orig"
    (cd "$velmora_root" && find debian \( -type f -o -type l \) -print0 | tar --null -T - -cf -) | tar -C "$tree" -xf -
    chmod -R u+rw,go=rX "$tree"
    find "$tree" -exec touch -h -d "@$epoch" {} +
    (cd "$dir" && : > source.log && logged source.log env SOURCE_DATE_EPOCH="$epoch" dpkg-source -b "velmora-$upstream")
    rm -rf "$tree"
    velmora_dsc=$dir/velmora_$version.dsc
    [[ -f "$velmora_dsc" ]] || {
        cat "$dir/source.log" >&2
        echo "dpkg-source made no $velmora_dsc" >&2
        exit 1
    }
}

# build_debian_binary DSC DIR [dpkg-buildpackage options...]: the source
# package unpacked into DIR and built there (for another architecture with
# --host-arch=ARCH, with the profiles of --build-profiles=...; nocheck among
# them is also given to debhelper as the build option it reads), its output
# in DIR/build.log, shown when it fails. Sets velmora_deb to the program's
# package.
build_debian_binary() {
    local dsc=$1 dir=$2
    shift 2
    rm -rf "$dir"
    mkdir -p "$dir"
    local version upstream
    version=$(debian_version)
    upstream=${version%-*}
    local arch option options=${DEB_BUILD_OPTIONS:-}
    arch=$(dpkg --print-architecture)
    for option in "$@"; do
        case "$option" in
        --host-arch=*) arch=${option#--host-arch=} ;;
        --build-profiles=*nocheck*) options="$options nocheck" ;;
        esac
    done
    : > "$dir/build.log"
    logged "$dir/build.log" dpkg-source --no-check -x "$dsc" "$dir/velmora-$upstream"
    echo "building the Debian package in $dir (dpkg-buildpackage $*)"
    (cd "$dir/velmora-$upstream" && logged "$dir/build.log" env SOURCE_DATE_EPOCH="$(debian_source_date_epoch)" \
        DEB_BUILD_OPTIONS="${options# }" dpkg-buildpackage -b -us -uc "$@")
    velmora_deb=$dir/velmora_${version}_$arch.deb
    [[ -f "$velmora_deb" ]] || {
        cat "$dir/build.log" >&2
        echo "dpkg-buildpackage made no $velmora_deb" >&2
        exit 1
    }
}
