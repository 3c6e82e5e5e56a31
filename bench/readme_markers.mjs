// The benchmark's tables in bench/README.md: each written between its own
// two markers, "<!-- NAME: written by scripts/bench.sh -->" and
// "<!-- end of NAME -->", the prose around them left as it is.
import { readFileSync, writeFileSync } from 'node:fs';

export function writeBetweenMarkers(readmePath, name, text) {
  const readme = readFileSync(readmePath, 'utf8');
  const begin = `<!-- ${name}: written by scripts/bench.sh -->`;
  const end = `<!-- end of ${name} -->`;
  const from = readme.indexOf(begin);
  const to = readme.indexOf(end);
  if (from < 0 || to < from) {
    console.error(`${readmePath} has no markers for the table "${name}" (${begin} ... ${end})`);
    process.exit(1);
  }
  writeFileSync(readmePath, readme.slice(0, from + begin.length) + '\n' + text + '\n' + readme.slice(to));
}
