// Velmora's translations as gettext keeps them: reading and writing .po
// entries, and the page's texts as the page's own script finds them (each
// element holding only text and <kbd>, its keys written `so`; names and
// descriptions; the messages its script passes to t()).
import { readFileSync, readdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

export const poDir = dirname(fileURLToPath(import.meta.url));
export const root = dirname(poDir);
// gettext's separator between a context and its msgid.
export const contextSeparator = '\u0004';

// The languages there are: one catalogue each, po/LANG.po.
export function languages() {
  return readdirSync(poDir).filter((name) => /^[a-z]{2,3}(_[A-Z]{2})?\.po$/.test(name))
    .map((name) => name.slice(0, -3)).sort();
}

// A quoted text of a catalogue, its C escapes read.
function unquote(line) {
  const escapes = { n: '\n', t: '\t', r: '\r', '"': '"', '\\': '\\', a: '\x07', b: '\b', f: '\f', v: '\v' };
  return line.slice(1, -1).replace(/\\([0-7]{1,3}|.)/g, (all, c) => escapes[c] ?? (/^[0-7]/.test(c) ? String.fromCharCode(parseInt(c, 8)) : c));
}

// The entries of a catalogue: { context, id, str, flags, references,
// comments }, the header (msgid "") first.
export function readCatalogue(path) {
  const entries = [];
  let entry = null;
  let field = null;
  const start = () => {
    entry = { context: undefined, id: undefined, str: undefined, flags: [], references: [], comments: [], obsolete: false };
    entries.push(entry);
  };
  for (const raw of readFileSync(path, 'utf8').split('\n')) {
    const line = raw.trimEnd();
    if (line === '') { entry = null; field = null; continue; }
    if (line.startsWith('#~')) { if (!entry) start(); entry.obsolete = true; continue; }
    if (!entry) start();
    if (line.startsWith('#,')) entry.flags.push(...line.slice(2).split(',').map((f) => f.trim()).filter(Boolean));
    else if (line.startsWith('#:')) entry.references.push(...line.slice(2).trim().split(/\s+/));
    else if (line.startsWith('#.')) entry.comments.push(line.slice(3));
    else if (line.startsWith('#')) continue;
    else {
      const match = /^(msgctxt|msgid|msgstr)\s+(".*")$/.exec(line);
      if (match) { field = { msgctxt: 'context', msgid: 'id', msgstr: 'str' }[match[1]]; entry[field] = unquote(match[2]); }
      else if (line.startsWith('"') && field) entry[field] += unquote(line);
      else throw new Error(`${path}: cannot read "${line}"`);
    }
  }
  return entries.filter((e) => !e.obsolete && e.id !== undefined);
}

export const entryKey = (entry) => (entry.context ? entry.context + contextSeparator : '') + entry.id;

function quote(text) {
  const escaped = (s) => JSON.stringify(s).replace(/\\u0004/g, '\\004');
  if (!text.includes('\n') && text.length < 70) return escaped(text);
  // Long texts as gettext's tools wrap them, at spaces.
  const parts = [];
  let rest = text;
  while (rest.length > 76) {
    let cut = rest.lastIndexOf(' ', 76);
    if (cut <= 0) cut = rest.indexOf(' ', 76);
    if (cut <= 0) break;
    parts.push(rest.slice(0, cut + 1));
    rest = rest.slice(cut + 1);
  }
  parts.push(rest);
  return '""\n' + parts.filter((p) => p !== '').map(escaped).join('\n');
}

export function writeEntry(entry) {
  let text = '';
  for (const comment of entry.comments ?? []) text += `#. ${comment}\n`;
  if (entry.references?.length) text += `#: ${entry.references.join(' ')}\n`;
  if (entry.flags?.length) text += `#, ${entry.flags.join(', ')}\n`;
  if (entry.context) text += `msgctxt ${quote(entry.context)}\n`;
  text += `msgid ${quote(entry.id)}\nmsgstr ${quote(entry.str ?? '')}\n`;
  return text;
}

// ---- The page's texts ----

const entities = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'", larr: '\u2190', rarr: '\u2192', uarr: '\u2191', darr: '\u2193' };
const decode = (text) => text.replace(/&(\w+);/g, (all, name) => entities[name] ?? all);
const voidElements = new Set(['meta', 'link', 'br', 'img', 'input']);
export const collapse = (text) => text.replace(/\s+/g, ' ').trim();

// The page's markup (page.html's body before its script) as elements:
// { tag, attributes, children }, a text as a string.
function parseMarkup(html) {
  const top = { tag: '#root', attributes: {}, children: [] };
  const stack = [top];
  const token = /<!--[\s\S]*?-->|<(\/?)([a-zA-Z0-9]+)((?:[^>"']|"[^"]*"|'[^']*')*)>|([^<]+)/g;
  for (const match of html.matchAll(token)) {
    const [, closing, tag, rest, text] = match;
    if (text !== undefined) stack.at(-1).children.push(decode(text));
    else if (!tag) continue;
    else if (closing) {
      while (stack.length > 1 && stack.pop().tag !== tag.toLowerCase());
    } else {
      const attributes = {};
      for (const a of rest.matchAll(/([\w-]+)(?:="([^"]*)")?/g)) attributes[a[1]] = decode(a[2] ?? '');
      const element = { tag: tag.toLowerCase(), attributes, children: [] };
      stack.at(-1).children.push(element);
      if (!voidElements.has(element.tag) && !rest.endsWith('/')) stack.push(element);
    }
  }
  return top;
}

// An element's text if it holds only text and keys (<kbd>), keys as `so`;
// else null.
function unitText(element) {
  let text = '';
  for (const child of element.children) {
    if (typeof child === 'string') text += child;
    else if (child.tag === 'kbd' && child.children.every((c) => typeof c === 'string')) text += '`' + child.children.join('') + '`';
    else return null;
  }
  text = collapse(text);
  return text === '' ? null : text;
}

// The names a page gives elements and the words it describes them with.
export const namingAttributes = ['aria-label', 'title'];

// Every text of page.html: [{ id, context, where }] in the page's order.
export function pageTexts(html) {
  const found = [];
  const description = /<meta name="description" content="([^"]*)">/.exec(html);
  if (description) found.push({ id: decode(description[1]), comment: "The page's description, which search engines show." });
  const body = html.slice(html.indexOf('<body>'), html.indexOf('<script>'));
  const walk = (element, inKeys) => {
    const keys = inKeys || ['toggles', 'keys'].includes(element.attributes.id);
    for (const name of namingAttributes) {
      if (element.attributes[name]) found.push({ id: element.attributes[name] });
    }
    const text = element.tag === '#root' ? null : unitText(element);
    if (text !== null) {
      if (!text.includes('@')) found.push(keys ? { id: text, context: 'key' } : { id: text });
      return;
    }
    for (const child of element.children) if (typeof child !== 'string') walk(child, keys);
  };
  walk(parseMarkup(body), false);
  // The messages of the page's script: t('...' + '...').
  const script = html.slice(html.indexOf('<script>'));
  for (const call of script.matchAll(/\bt\(((?:\s*'(?:[^'\\]|\\.)*'\s*\+?)+)/g)) {
    const id = [...call[1].matchAll(/'((?:[^'\\]|\\.)*)'/g)].map((m) => m[1].replace(/\\(.)/g, '$1')).join('');
    found.push({ id, flags: /\{\w+\}/.test(id) ? ['python-brace-format'] : [] });
  }
  return found;
}

// The controls' section of the README: its table's inputs and effects as
// written there (keys in `code`), and the keys it names.
export function readmeControls(readme) {
  const start = readme.indexOf('\n## Controls\n');
  const section = readme.slice(start + 1, readme.indexOf('\n## ', start + 1));
  const rows = [];
  for (const line of section.split('\n')) {
    const row = /^\| (.+) \| (.+) \|$/.exec(line);
    if (row && row[1] !== 'Input' && !/^-+$/.test(row[1].replace(/[|-]/g, '-'))) rows.push([row[1], row[2]]);
  }
  return rows;
}

// The keys a row of the controls names with their keyboards' names (not
// the letters, which are the characters typed): the modifiers, the key
// row's keys, and the keys held with Ctrl.
export function controlKeys(rows) {
  const names = new Set(['Shift', 'Ctrl', 'Alt']);
  for (const [input] of rows) {
    if (!/drag|button|Shift|Ctrl|Alt/.test(input)) {
      for (const name of input.replace(/ arrow$/, '').replace(/`/g, '').split(' / ')) {
        if (!/^([a-zA-Z]|#)$/.test(name)) names.add(name);
      }
    }
    for (const held of input.matchAll(/Ctrl\+(Page Up|Page Down|Left|Right|Up|Down|Home)/g)) names.add(held[1]);
  }
  return [...names];
}

export const readSource = (path) => readFileSync(join(root, path), 'utf8');

// A text's hash as the page computes it (FNV-1a over its UTF-16 code units,
// in base 36): the page's translations are kept by it.
export function textHash(text) {
  let hash = 2166136261;
  for (let i = 0; i < text.length; i++) hash = Math.imul(hash ^ text.charCodeAt(i), 16777619) >>> 0;
  return hash.toString(36);
}
