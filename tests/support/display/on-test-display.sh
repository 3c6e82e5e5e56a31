#!/usr/bin/env bash
# Runs a command on the suite's own display (or on an Xvfb of its own when
# called outside the suite): for test programs that do not read the
# fixture's display file themselves, such as the benchmark.
#   on-test-display.sh COMMAND [ARGS...]
set -euo pipefail
# shellcheck source=../../../scripts/lib/all.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/lib/all.sh"
use_test_display
"$@"
