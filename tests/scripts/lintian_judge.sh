# shellcheck shell=bash
# lintian's judgement of a Velmora package, with only the tags that the
# README explains allowed. Sourced by the tests that lint a package.

# lintian_judge PACKAGE: lintian --pedantic's report on PACKAGE (a .deb, or
# the source package's .dsc) in lintian_report, and in lintian_unexpected
# its errors and warnings but for those allowed: the maintainer's address
# while it is the default, which a packager sets (VELMORA_MAINTAINER and
# debian/control, see the README); the first Debian revision's closing no
# bug, which a packager who uploads it to Debian makes it do (the
# intent-to-package bug that Debian asks for, which only they can file);
# and, while a binary package's metainfo names no home page, lintian's
# report that appstreamcli's validation failed: AppStream 1.0 fails it for
# the missing home page alone.
lintian_judge() {
    local package=$1
    lintian_report=$(lintian --pedantic -I --tag-display-limit 0 "$package" 2>&1 |
        grep -v '^running with root privileges' || true)
    local allowed=': bogus-mail-host(-in-debian-changelog)? .*velmora@localhost|: initial-upload-closes-no-bugs '
    if [[ "$package" == *.deb ]]; then
        local metainfo
        metainfo=$(dpkg-deb --fsys-tarfile "$package" | tar -xOf - --wildcards './usr/share/metainfo/*.xml')
        grep -q '<url type="homepage">' <<< "$metainfo" || allowed+='|: appstream-metadata-validation-failed '
    fi
    # shellcheck disable=SC2034 # read by the tests that source this
    lintian_unexpected=$(grep -E '^[EW]: ' <<< "$lintian_report" | grep -vE "$allowed" || true)
}
