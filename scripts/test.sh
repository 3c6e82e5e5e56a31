#!/usr/bin/env bash
# Sets everything up, builds and runs the whole test suite through CTest, on
# a plain build with GCC and on a sanitizer build with Clang. The suite
# starts X servers of its own. Under CI (CI=true) warnings are errors. Then
# the Windows build and its tests under Wine (scripts/windows.sh).
set -euo pipefail
# shellcheck source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing_packages
strict=()
[[ "${CI:-}" == true ]] && strict=(-DVELMORA_WERROR=ON)
build_velmora "$velmora_root/build" -DCMAKE_CXX_COMPILER=g++ "${strict[@]}" \
    -DVELMORA_BUILD_TESTS=ON -DVELMORA_BUILD_BENCH=ON
echo "running the tests"
(cd "$velmora_root/build" && ctest --output-on-failure --timeout 300 "$@")

# The same suite again, built by the other compiler, with AddressSanitizer
# and UndefinedBehaviorSanitizer: any report fails its test.
build_velmora "$velmora_root/build-sanitize" -DCMAKE_CXX_COMPILER=clang++ "${strict[@]}" \
    -DVELMORA_BUILD_TESTS=ON -DVELMORA_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "running the tests on the sanitizer build"
(cd "$velmora_root/build-sanitize" && ctest --output-on-failure --timeout 300 "$@")

# The Windows build, cross-built, and its tests under Wine.
bash "$velmora_root/scripts/windows.sh" "$@"
