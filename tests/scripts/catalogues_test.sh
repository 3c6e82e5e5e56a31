#!/usr/bin/env bash
# The translations' catalogues (po/): the template is the one the sources
# make, and every catalogue is valid (msgfmt --check), holds every text of
# the template translated and none fuzzy, and names the keys as its own
# "key" entries do; a catalogue short of a text, or with a fuzzy one, fails.
# shellcheck disable=SC2016 # check evaluates its conditions later
set -euo pipefail
# shellcheck source=checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
po=$root/po

# complete CATALOGUE: valid, and every text of the template translated and
# not fuzzy (msgcmp counts an untranslated or a fuzzy entry as missing).
complete() {
    msgfmt --check -o /dev/null "$1" 2> "$work/msgfmt.log" && msgcmp "$1" "$po/velmora.pot" 2> "$work/msgcmp.log"
}

node "$po/template.mjs" "$work/velmora.pot"
check "po/velmora.pot is the template the sources make (node po/template.mjs)" \
    'diff -u "$po/velmora.pot" "$work/velmora.pot"'
languages=()
for catalogue in "$po"/*.po; do
    languages+=("$(basename "$catalogue" .po)")
done
check "there are catalogues for fr, de and es at least (${languages[*]})" \
    '[[ " ${languages[*]} " == *" de "* && " ${languages[*]} " == *" es "* && " ${languages[*]} " == *" fr "* ]]'
for language in "${languages[@]}"; do
    check "$language.po is valid and complete" 'complete "$po/$language.po" || { cat "$work/msgfmt.log" "$work/msgcmp.log"; false; }'
    check "$language.po is for $language" 'grep -qx "\"Language: $language\\\\n\"" "$po/$language.po"'
    check "$language.po names each key as its key entry does, wherever a text names it" \
        'node "$root/tests/scripts/catalogue_keys.mjs" "$po/$language.po"'
done

# The check itself, on a catalogue short of one text and on one with a
# fuzzy text: each fails.
msgattrib --no-wrap "$po/fr.po" | awk '/^msgid "Start again"$/ { skip = 1 } skip && /^$/ { skip = 0; next } !skip' \
    > "$work/short.po"
check "a catalogue short of a text fails" '! complete "$work/short.po" && grep -q "used but not defined" "$work/msgcmp.log"'
msgattrib --set-fuzzy --only-file=<(printf 'msgid "Start again"\nmsgstr ""\n') "$po/fr.po" > "$work/fuzzy.po"
check "a catalogue with a fuzzy text fails" \
    'grep -q "^#, fuzzy" "$work/fuzzy.po" && ! complete "$work/fuzzy.po" && grep -q "reviewed by the translator" "$work/msgcmp.log"'
sed 's/^msgstr "{title} recommence\."$/msgstr "Velmora recommence {statut}."/' "$po/fr.po" > "$work/format.po"
check "a catalogue whose text loses a {title} or names another fails msgfmt --check" \
    '! grep -q "{title} recommence\." "$work/format.po" && ! complete "$work/format.po"'
sed 's/^msgstr "Maj+Ctrl avec une flèche ou une touche de page"$/msgstr "Shift+Ctrl avec une flèche ou une touche de page"/' \
    "$po/fr.po" > "$work/keys.po"
check "a catalogue that names Shift otherwise than its key entry fails" \
    '! node "$root/tests/scripts/catalogue_keys.mjs" "$work/keys.po" 2> /dev/null'
finish_checks
