# shellcheck shell=bash
# lintian's judgement of a Velmora package, with only the tags that the
# README explains allowed. Sourced by the tests that lint a package.

# lintian_judge DEB: lintian --pedantic's report on DEB in lintian_report,
# and in lintian_unexpected its errors and warnings but for those allowed:
# the maintainer's address while it is the default, which a packager sets
# (VELMORA_MAINTAINER, see the README), and, while the package's metainfo
# names no home page, lintian's report that appstreamcli's validation
# failed: AppStream 1.0 fails it for the missing home page alone.
lintian_judge() {
    local deb=$1
    lintian_report=$(lintian --pedantic -I --tag-display-limit 0 "$deb" 2>&1 |
        grep -v '^running with root privileges' || true)
    local allowed=': bogus-mail-host(-in-debian-changelog)? .*velmora@localhost'
    local metainfo
    metainfo=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - --wildcards './usr/share/metainfo/*.xml')
    grep -q '<url type="homepage">' <<< "$metainfo" || allowed+='|: appstream-metadata-validation-failed '
    # shellcheck disable=SC2034 # read by the tests that source this
    lintian_unexpected=$(grep -E '^[EW]: ' <<< "$lintian_report" | grep -vE "$allowed" || true)
}
