# shellcheck shell=bash
# Every helper of the scripts, in the order they build on each other: what
# every script needs (the root, clean-ups on exit), installing packages, the
# build, X servers, the viewer driven as a user would, the Windows and arm64
# builds, and the page. Each only defines; nothing runs until a script calls it.
# Sourced, first thing.

# shellcheck source=root-and-exit.sh
source "$(dirname "${BASH_SOURCE[0]}")/root-and-exit.sh"
# shellcheck source=packages.sh
source "$velmora_root/scripts/lib/packages.sh"
# shellcheck source=build.sh
source "$velmora_root/scripts/lib/build.sh"
# shellcheck source=xserver.sh
source "$velmora_root/scripts/lib/xserver.sh"
# shellcheck source=viewer.sh
source "$velmora_root/scripts/lib/viewer.sh"
# shellcheck source=windows-build.sh
source "$velmora_root/scripts/lib/windows-build.sh"
# shellcheck source=arm64-build.sh
source "$velmora_root/scripts/lib/arm64-build.sh"
# shellcheck source=debian-source.sh
source "$velmora_root/scripts/lib/debian-source.sh"
# shellcheck source=page.sh
source "$velmora_root/scripts/lib/page.sh"
# shellcheck source=release-folder.sh
source "$velmora_root/scripts/lib/release-folder.sh"
