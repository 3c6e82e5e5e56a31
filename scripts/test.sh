#!/usr/bin/env bash
# Sets everything up, builds and runs the whole test suite through CTest. The
# suite starts its own Xvfb when no display is set.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing_packages
build_velmora "$velmora_root/build" -DVELMORA_BUILD_TESTS=ON
echo "running the tests"
cd "$velmora_root/build"
ctest --output-on-failure --timeout 300 "$@"
