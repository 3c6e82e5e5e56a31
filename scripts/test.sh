#!/usr/bin/env bash
# Sets everything up, builds and runs the whole test suite through CTest, on
# a plain build and on a sanitizer build. The suite starts its own Xvfb when
# no display is set.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing_packages
build_velmora "$velmora_root/build" -DVELMORA_BUILD_TESTS=ON -DVELMORA_BUILD_BENCH=ON
echo "running the tests"
(cd "$velmora_root/build" && ctest --output-on-failure --timeout 300 "$@")

# The same suite again on a build with AddressSanitizer and
# UndefinedBehaviorSanitizer: any report fails its test.
build_velmora "$velmora_root/build-sanitize" -DVELMORA_BUILD_TESTS=ON -DVELMORA_SANITIZE=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "running the tests on the sanitizer build"
(cd "$velmora_root/build-sanitize" && ctest --output-on-failure --timeout 300 "$@")
