// The page's translations as its script takes them, from the catalogues:
// { hashes: [HASH], languages: { LANG: { name, texts: [TEXT] } } }, each
// text at its English's hash's place ("" where a catalogue has none, or a
// fuzzy one). A hash in place of the English keeps the page small. Only
// the texts the page shows: those of page.html and of the README's
// controls. Printed as JSON for cmake/Web.cmake.
//   node po/page_table.mjs
import { join } from 'node:path';
import { entryKey, languages, poDir, readCatalogue, textHash } from './catalogues.mjs';

const shown = (entry) => entry.id && entry.references.some((r) => /^(platform\/web\/page\.html|README\.md)/.test(r)) &&
  entry.context !== 'language';
const template = readCatalogue(join(poDir, 'velmora.pot')).filter(shown);
const hashes = template.map((entry) => textHash(entryKey(entry)));
if (new Set(hashes).size !== hashes.length) throw new Error('two of the page\'s texts have the same hash');
const table = { hashes, languages: {} };
for (const language of languages()) {
  const texts = new Map();
  let name = language;
  for (const entry of readCatalogue(join(poDir, `${language}.po`))) {
    if (!entry.str || entry.flags.includes('fuzzy')) continue;
    if (entry.context === 'language' && entry.id === 'English') name = entry.str;
    else texts.set(entryKey(entry), entry.str);
  }
  table.languages[language] = { name, texts: template.map((entry) => texts.get(entryKey(entry)) ?? '') };
}
// Nothing in it closes the page's script.
process.stdout.write(JSON.stringify(table).replace(/</g, '\\u003c'));
