#!/usr/bin/env bash
# Test fixture: "start PREFIX DPI" gives the Windows tests a Wine prefix of
# their own whose desktop is scaled to DPI (Windows' LogPixels: 96 is 100 %,
# 192 is 200 %), made at its first start, its Wine server kept running for
# the tests; "stop PREFIX" ends that server.
set -euo pipefail

usage="usage: wine-scaled-prefix.sh start PREFIX DPI | stop PREFIX"
action=${1:?$usage}
export WINEPREFIX=${2:?$usage}
launcher=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)/scripts/lib/under-wine.sh
# As scripts/windows.sh runs Wine: without the Mono and Gecko installers
# and the menu builder, and with only Wine's errors said.
export WINEDEBUG=${WINEDEBUG:--all,err+all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}

case $action in
start)
    dpi=${3:?$usage}
    mkdir -p "$WINEPREFIX"
    # Wine's services meet the suite's own X server first, as the tests'
    # programs do (tests/support/display/xvfb-fixture.sh names it).
    if [[ -n "${VELMORA_TEST_DISPLAY_FILE:-}" && -s "$VELMORA_TEST_DISPLAY_FILE" ]]; then
        DISPLAY=$(head -n 1 "$VELMORA_TEST_DISPLAY_FILE")
        export DISPLAY
    fi
    # The server and the services with no output held: ctest waits for
    # every process that holds a test's output.
    wineserver -p 60 > /dev/null 2>&1 < /dev/null &
    if ! "$launcher" wineboot > "$WINEPREFIX.log" 2>&1 < /dev/null; then
        echo "wine-scaled-prefix: wineboot failed to make $WINEPREFIX:" >&2
        cat "$WINEPREFIX.log" >&2
        exit 1
    fi
    "$launcher" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
        > "$WINEPREFIX.log" 2>&1 < /dev/null
    "$launcher" reg query 'HKCU\Control Panel\Desktop' /v LogPixels > "$WINEPREFIX.log" 2>&1 < /dev/null
    if ! grep -qi "LogPixels.*REG_DWORD.*$(printf '0x%x' "$dpi")" "$WINEPREFIX.log"; then
        echo "wine-scaled-prefix: LogPixels of $WINEPREFIX is not $dpi:" >&2
        cat "$WINEPREFIX.log" >&2
        exit 1
    fi
    ;;
stop)
    wineserver -k 2> /dev/null || true
    ;;
*)
    echo "$usage" >&2
    exit 2
    ;;
esac
