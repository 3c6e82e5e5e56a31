// One catalogue's keys named as its own "key" entries name them: wherever a
// text of the template names a key (Shift, Ctrl, Page Up...), its
// translation holds that key's translation ("Maj", "Strg", "Re Pág"...).
// The right and left mouse buttons are no keys.
//   node catalogue_keys.mjs po/LANG.po
import { readCatalogue } from '../../po/catalogues.mjs';

const entries = readCatalogue(process.argv[2]);
const keys = entries.filter((e) => e.context === 'key' && e.str).sort((a, b) => b.id.length - a.id.length);
let faults = 0;
for (const entry of entries) {
  if (!entry.id || entry.context || !entry.str) continue;
  let english = entry.id.replace(/\b(Right|Left) button\b/g, '').replace(/"[^"]*"/g, '');
  for (const key of keys) {
    const named = new RegExp(`(^|[^A-Za-z])${key.id}(?![A-Za-z])`);
    if (!named.test(english)) continue;
    english = english.replace(new RegExp(named.source, 'g'), '$1');
    if (!entry.str.includes(key.str)) {
      console.error(`${process.argv[2]}: "${entry.id}" names ${key.id}, but its translation has no "${key.str}": "${entry.str}"`);
      faults++;
    }
  }
}
process.exit(faults ? 1 : 0);
