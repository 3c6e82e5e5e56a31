#!/usr/bin/env bash
# The scripts' builds in any order: each script configures the shared build/
# with the options it needs, and what an earlier script set (the tests, the
# benchmark) survives a later one, even where that one names another
# compiler; and a CTest run that finds no test fails. The scripts' own
# helpers build a small stand-in project with CMake, so that a check takes
# seconds rather than the program's whole build.
# Each check's condition is shell code in single quotes, evaluated when it
# is checked: its expansions and the variables it reads are meant for then.
# shellcheck disable=SC2016,SC2034
set -uo pipefail
# shellcheck source=checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

project=$work/project
mkdir -p "$project"
cat > "$project/CMakeLists.txt" << 'PROJECT'
cmake_minimum_required(VERSION 3.16)
project(stand_in LANGUAGES CXX)
option(VELMORA_BUILD_TESTS "" OFF)
option(VELMORA_BUILD_TOOLS "" OFF)
if(VELMORA_BUILD_TESTS)
  enable_testing()
  add_test(NAME stand_in.passes COMMAND ${CMAKE_COMMAND} -E true)
endif()
PROJECT

# One script's build, as the scripts call the helpers, in a shell of its own:
# the helpers end a failed build with exit, as they end the script.
as_a_script() {
    bash -c "
        source '$root/scripts/lib/root-and-exit.sh'
        source '$root/scripts/lib/packages.sh'
        source '$root/scripts/lib/build.sh'
        install_packages_not_yet_installed() { :; }
        velmora_root='$project'
        velmora_native_build='$work/build'
        $1" >> "$work/log" 2>&1
}
cached() {
    sed -n "s/^$1:[A-Z]*=//p" "$work/build/CMakeCache.txt"
}
tests_run() {
    as_a_script 'run_ctest "$velmora_native_build"'
}

# run.sh, then test.sh, then run.sh and bench.sh again, as the README's two
# commands and the benchmark follow each other on one machine.
as_a_script 'build_native -DVELMORA_BUILD_TOOLS=ON'
check "run.sh's build configures build/ with the window tool" '[[ $(cached VELMORA_BUILD_TOOLS) == ON ]]'
check "with no tests asked for, a CTest run finds none and fails" '! tests_run'
as_a_script 'build_native -DVELMORA_BUILD_TESTS=ON'
check "test.sh after run.sh keeps its tests" '[[ $(cached VELMORA_BUILD_TESTS) == ON ]] && tests_run'
as_a_script 'build_native -DVELMORA_BUILD_TOOLS=ON'
as_a_script 'build_native -DVELMORA_BUILD_BENCH=ON'
check "run.sh and bench.sh after test.sh leave its tests" '[[ $(cached VELMORA_BUILD_TESTS) == ON ]] && tests_run'

# A build folder first configured by hand with CMake's default compiler (as
# in the README's plain build), then by a script that names its compiler:
# CMake alone would throw the cache away and lose the script's options.
rm -rf "$work/build"
cmake -S "$project" -B "$work/build" > /dev/null
as_a_script 'configure_and_build "$velmora_native_build" -DCMAKE_CXX_COMPILER=g++ -DVELMORA_BUILD_TESTS=ON'
check "a change of compiler configures afresh and says so" 'grep -q "configuring it afresh with" "$work/log"'
check "the options given with the new compiler hold" '[[ $(cached VELMORA_BUILD_TESTS) == ON ]] && tests_run'
check "the new compiler is the one configured" '[[ $(cached CMAKE_CXX_COMPILER) == "$(command -v g++)" ]]'
: > "$work/log"
as_a_script 'configure_and_build "$velmora_native_build" -DCMAKE_CXX_COMPILER=g++'
check "the same compiler again keeps the cache" '! grep -q "afresh" "$work/log" && [[ $(cached VELMORA_BUILD_TESTS) == ON ]]'

finish_checks
