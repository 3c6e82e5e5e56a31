// Finishes the page that Emscripten made from page.html: the icon
// inlined as a data URL, and the Content-Security-Policy filled in with the
// SHA-256 of each of the page's own scripts and styles, so that the browser
// runs and loads nothing else: no other script, style, frame, font or
// connection. WebAssembly is compiled from the bytes inside the page
// ('wasm-unsafe-eval'); the icon is the one image, a data URL; the one
// connection is to a data URL too.
//   node seal_page.mjs EMSCRIPTENS_PAGE.html ICON.png PAGE.html
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';

const [page, icon, output] = process.argv.slice(2);
if (!page || !icon || !output) {
  console.error('usage: node seal_page.mjs EMSCRIPTENS_PAGE.html ICON.png PAGE.html');
  process.exit(2);
}

let html = readFileSync(page, 'utf8');
// A hash is of the text as the browser's HTML parser hands it on: line
// ends made LF, and each NUL made U+FFFD. Emscripten 4 and later put the
// WebAssembly into the script as raw bytes (NULs among them), which its
// loader reads back from the U+FFFDs; older ones as base64, where both
// texts are the same.
const parsedText = (text) => text.replace(/\r\n?/g, '\n').replace(/\0/g, '\uFFFD');
const digest = (text) => `'sha256-${createHash('sha256').update(parsedText(text), 'utf8').digest('base64')}'`;
const inlineBodies = (tag) =>
  [...html.matchAll(new RegExp(`<${tag}(\\s[^>]*)?>([\\s\\S]*?)</${tag}>`, 'g'))]
    .filter((match) => !/\ssrc=/.test(match[1] ?? ''))
    .map((match) => match[2]);

html = html.replace('%ICON_DATA_URL%', `data:image/png;base64,${readFileSync(icon).toString('base64')}`);
const scripts = inlineBodies('script').map(digest);
const styles = inlineBodies('style').map(digest);
if (scripts.length === 0 || !html.includes('%CONTENT_SECURITY_POLICY%')) {
  console.error(`${page}: no inline script, or no policy to fill in`);
  process.exit(1);
}
const policy = [
  "default-src 'none'",
  `script-src ${scripts.join(' ')} 'wasm-unsafe-eval'`,
  `style-src ${styles.join(' ')}`,
  'img-src data:',
  // Emscripten first tries to fetch the WebAssembly from its data URL, inside the page.
  'connect-src data:',
  "base-uri 'none'",
  "form-action 'none'",
].join('; ');
html = html.replace('%CONTENT_SECURITY_POLICY%', policy);
writeFileSync(output, html);
