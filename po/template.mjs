// Makes po/velmora.pot, the template of every catalogue, from the sources:
// the page's texts (platform/web/page.html), the controls' table of the
// README (the page's table is made from it) and the keys it names, the
// desktop entry and the AppStream metainfo (through xgettext), and the
// manual page (through po4a).
//   node po/template.mjs [OUTPUT]   (po/velmora.pot when none is given)
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { controlKeys, entryKey, pageTexts, poDir, readCatalogue, readSource, readmeControls, root, writeEntry } from './catalogues.mjs';

const output = process.argv[2] ?? join(poDir, 'velmora.pot');
const entries = new Map();
function add(entry, reference) {
  const key = entryKey(entry);
  const known = entries.get(key);
  if (known) {
    if (!known.references.includes(reference)) known.references.push(reference);
    if (known.comments.length === 0) known.comments = entry.comments ?? [];
    return;
  }
  entries.set(key, { comments: [], flags: [], ...entry, references: [reference], str: '' });
}

add({ context: 'language', id: 'English', comments: ['This language\'s name in itself ("Français", "Deutsch"): the page lists it so.'] },
  'platform/web/page.html');
for (const text of pageTexts(readSource('platform/web/page.html'))) {
  const comments = text.comment ? [text.comment] : [];
  if (text.id.includes('{title}')) comments.push('{title} is the program\'s name, Velmora.');
  if (text.id.includes('`')) comments.push('Keys between `` are shown as keys.');
  add({ ...text, comments }, 'platform/web/page.html');
}
const rows = readmeControls(readSource('README.md'));
for (const name of controlKeys(rows)) {
  add({ context: 'key', id: name, comments: ['A key as this language\'s keyboards and manuals name it; the rows of controls name it so too.'] },
    'README.md');
}
for (const [input, effect] of rows) {
  add({ id: input, comments: ['An input of the controls\' table; keys between `` are shown as keys.'] }, 'README.md');
  add({ id: effect, comments: ['What that input does, in the controls\' table.'] }, 'README.md');
}

// The desktop entry's and the metainfo's texts, as xgettext finds them (the
// name, Velmora, is never translated: the desktop entry's is left out).
const scratch = mkdtempSync(join(tmpdir(), 'velmora-pot-'));
try {
  const xgettext = (args, source) => {
    const pot = join(scratch, 'part.pot');
    execFileSync('xgettext', ['--omit-header', '--no-wrap', '-o', pot, ...args, source], { cwd: root });
    return readCatalogue(pot);
  };
  const desktop = 'data/io.velmora.Velmora.desktop.in';
  for (const entry of xgettext(['-L', 'Desktop', '-k', '-kGenericName', '-kComment', '-kKeywords'], desktop)) {
    add({ ...entry, comments: entry.id.endsWith(';') ?
      ['Words to find Velmora by in the desktop menu, each ending with ";"; keep "OpenGL".'] : [] }, desktop);
  }
  const metainfo = 'data/io.velmora.Velmora.metainfo.xml.in';
  for (const entry of xgettext(['--its', '/usr/share/gettext/its/metainfo.its'], metainfo)) {
    if (entry.id !== 'Velmora') add({ ...entry, comments: [] }, metainfo);
  }
  // The developer's name, which AppStream's rules after Debian 12's translate.
  add({ id: 'The Velmora developers', comments: [] }, metainfo);
  // The manual page, as po4a finds its texts (roff's own escapes kept),
  // with its controls put in as the build puts them.
  const manual = join(scratch, 'velmora.1');
  execFileSync('cmake', [`-DPROJECT_SOURCE_DIR=${root}`, `-DOUTPUT=${manual}`, '-P', join(root, 'cmake/ManSource.cmake')]);
  const manualPot = join(scratch, 'manual.pot');
  execFileSync('po4a-updatepo', ['-f', 'man', '-M', 'UTF-8', '-m', manual, '-p', manualPot], { stdio: ['ignore', 'ignore', 'ignore'] });
  for (const entry of readCatalogue(manualPot)) {
    if (!entry.id) continue;
    const comments = entry.comments.filter((c) => c.startsWith('type:'));
    if (/^(@\w+@|VELMORA|Velmora @\w+@)$/.test(entry.id)) comments.push('Filled in at the build: keep it as it is.');
    add({ ...entry, comments: [...comments, 'Of the manual page: roff, B<...> bold, I<...> italic.'] }, 'data/velmora.1.in');
  }
} finally {
  rmSync(scratch, { recursive: true, force: true });
}

const header = `# The template of Velmora's catalogues, made by po/template.mjs from the
# sources: never edited by hand. A new language is a copy of it as po/LANG.po.
msgid ""
msgstr ""
"Project-Id-Version: Velmora\\n"
"Language: \\n"
"MIME-Version: 1.0\\n"
"Content-Type: text/plain; charset=UTF-8\\n"
"Content-Transfer-Encoding: 8bit\\n"
`;
writeFileSync(output, header + [...entries.values()].map((e) => '\n' + writeEntry(e)).join(''));
