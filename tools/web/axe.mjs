// axe-core, the accessibility rules most audits use, run in a page that one
// of the drivers here drives. The page's Content-Security-Policy runs no
// script but its own; a driver's script is not the page's and is let in
// (the DevTools protocol, WebDriver BiDi and WebDriver's scripts all pass by
// the policy), so axe's source goes in as a driver's script.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const source = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

// The rules' violations in the page as it is now, each as
// { id, impact, help, targets }: none is what a page wants.
export async function axeViolations(page) {
  if (typeof page.run === 'function') await page.run(`function () {\n${source}\n;return typeof window.axe; }`);
  else await page.evaluate(`${source}\n;typeof window.axe`);
  return page.evaluate(() =>
    window.axe.run(document, { resultTypes: ['violations'] }).then((results) =>
      results.violations.map((violation) => ({
        id: violation.id,
        impact: violation.impact,
        help: violation.help,
        targets: violation.nodes.slice(0, 5).map((node) => node.target.join(' ')),
      })),
    ),
  );
}
