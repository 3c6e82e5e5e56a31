#!/usr/bin/env bash
# The manual page's CONTROLS against the README's table of controls: each
# row of the table, in order, is one entry of the page (its tag the input,
# its text the effect as a sentence), keys under "Keys" and the drags and
# the button under "Mouse", and nothing more. Reads the built page's roff,
# with its bold and its minus, quote and dash escapes taken back off.
# Usage: man_controls_test.sh README.md velmora.1
set -euo pipefail
readme=$1
page=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# "input<TAB>effect" for each row of the README's table, backticks off; the
# effect as the page has it, a sentence with a capital and a full stop.
expected=$(awk '
    /^## Controls$/ { inside = 1; next }
    /^## / { inside = 0 }
    inside && /^\| / && !/^\| Input \|/ && !/^\|---/ {
        line = $0
        gsub(/`/, "", line)
        sub(/^\| /, "", line); sub(/ \|$/, "", line)
        split(line, cells, / \| /)
        effect = toupper(substr(cells[2], 1, 1)) substr(cells[2], 2) "."
        section = (cells[1] ~ /drag|button/) ? "Mouse" : "Keys"
        print section "\t" cells[1] "\t" effect
    }' "$readme")
[[ $(wc -l <<< "$expected") -ge 20 ]] || fail "no table of controls read from $readme"

# The same from the page: each .TP's two lines, under its .SS.
actual=$(awk '
    function plain(text) {
        gsub(/\\f[BRI]/, "", text)
        gsub(/\\-/, "-", text)
        gsub(/\\\(lq|\\\(rq/, "\"", text)
        return text
    }
    /^\.SH CONTROLS$/ { inside = 1; next }
    /^\.SH / { inside = 0 }
    !inside { next }
    /^\.SS / { section = $2; next }
    /^\.PP/ { section = ""; next }
    section != "" && /^\.TP$/ { getline tag; getline text; print section "\t" plain(tag) "\t" plain(text) }
    ' "$page")

if [[ "$actual" != "$expected" ]]; then
    diff <(echo "$expected") <(echo "$actual") >&2 || true
    fail "the manual page's controls are not the README's (above: < README, > manual page)"
fi
echo "the manual page lists the README's $(wc -l <<< "$expected") controls"
