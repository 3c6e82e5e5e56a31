# shellcheck shell=bash
# appstreamcli's judgement of Velmora's AppStream metainfo, with only the
# notes that the README explains allowed. Sourced by the tests that
# validate an installed metainfo (install_test.sh, debian/tests).

# appstream_judge METAINFO: appstreamcli validate --pedantic's report in
# appstream_report, and in appstream_unexpected what it notes beyond those
# allowed, each for its reason: the id's capital, which reverse-DNS ids of
# desktop programs carry by convention (see the README); a missing home
# page or screenshot while none is configured (VELMORA_HOMEPAGE,
# VELMORA_SCREENSHOT_URL), since the project names no made-up address; and
# AppStream before 1.0 not knowing the <developer> tag that 1.0 asks for in
# place of <developer_name>. appstreamcli 1.0 counts the missing home page
# as a warning and then exits with a failure, so its status counts only
# when it reports something beyond these: then appstream_unexpected holds
# the whole report.
appstream_judge() {
    local metainfo=$1
    local allowed=(cid-contains-uppercase-letter)
    grep -q '<url type="homepage">' "$metainfo" || allowed+=(url-homepage-missing)
    grep -q '<screenshot' "$metainfo" || allowed+=(app-screenshot-missing screenshot-missing)
    local appstream_version
    appstream_version=$(appstreamcli --version | sed -n 's/^AppStream version: \([0-9]*\)\..*/\1/p')
    ((${appstream_version:-0} >= 1)) || allowed+=("unknown-tag developer")
    local status=0
    appstream_report=$(appstreamcli validate --no-net --pedantic --no-color "$metainfo" 2>&1) || status=$?
    local notes note
    notes=$(grep -E '^[EWIP]: ' <<< "$appstream_report" || true)
    appstream_unexpected=$notes
    for note in "${allowed[@]}"; do
        appstream_unexpected=$(grep -v -- ": $note\( \|$\)" <<< "$appstream_unexpected" || true)
    done
    if [[ $status -ne 0 && -z "$notes" ]]; then
        # shellcheck disable=SC2034 # read by the tests that source this
        appstream_unexpected=$appstream_report
    fi
}
