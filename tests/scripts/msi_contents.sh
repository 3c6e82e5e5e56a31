# shellcheck shell=bash
# Sourced by the tests that hold one MSI against another, or against a
# record of a released one: what an MSI holds, but for its summary.

# msi_contents MSI: each table as msiinfo exports it, and each stream's
# bytes (the cabinet with the files, the icon), one after the other, in
# the byte order of their names; not the summary, which msiinfo lists as a
# table and as a stream (named with a control character before it, as the
# compound file format names it), and where wixl writes a new package code
# and the time it ran into every MSI it makes. msiinfo writes a table's
# binary cells as files into the folder it runs in: a folder of their own
# in the test's work folder.
msi_contents() {
    local table stream cells
    cells=${work:?}/cells
    mkdir -p "$cells"
    for table in $(msiinfo tables "$1" | grep -vx _SummaryInformation | LC_ALL=C sort); do
        echo "== table $table"
        (cd "$cells" && msiinfo export "$1" "$table")
    done
    for stream in $(msiinfo streams "$1" | grep -v 'SummaryInformation$' | LC_ALL=C sort); do
        echo "== stream $stream"
        msiinfo extract "$1" "$stream" | sha256sum
    done
}
