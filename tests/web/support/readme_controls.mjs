// The controls as the README's "## Controls" table states them, read here on
// the tests' own: what the page's table of controls must say, row by row,
// with the README's `code` marks taken off.
import { readFileSync } from 'node:fs';

export function readmeControls() {
  const readme = readFileSync(new URL('../../../README.md', import.meta.url), 'utf8');
  const section = readme.split('\n## Controls\n')[1].split('\n## ')[0];
  return section
    .split('\n')
    .map((line) => /^\| (.+) \| (.+) \|$/.exec(line))
    .filter((row) => row && row[1] !== 'Input' && !/^-+$/.test(row[1].replace(/\|/g, '')))
    .map((row) => [row[1], row[2]].map((cell) => cell.replace(/`/g, '')));
}
