#!/usr/bin/env bash
# Runs a command on the suite's own display (or on an Xvfb of its own when
# called outside the suite): for test programs that do not read the
# fixture's display file themselves, such as the benchmark.
#   on-test-display.sh COMMAND [ARGS...]
set -euo pipefail
scripts=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=lib/basics.sh
source "$scripts/lib/basics.sh"
# shellcheck source=lib/packages.sh
source "$scripts/lib/packages.sh"
# shellcheck source=lib/xserver.sh
source "$scripts/lib/xserver.sh"
use_test_display
"$@"
