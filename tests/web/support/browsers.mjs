// The browsers a run of the web tests covers, and a suite of tests in each;
// the browsers themselves are launched by the drivers in tools/web/.
import { after, before, describe } from 'node:test';
import { launchBrowser } from '../../../tools/web/browsers.mjs';

export { launchBrowser };

// Which browsers this run covers: VELMORA_WEB_BROWSERS, a comma list.
export const browserNames = (process.env.VELMORA_WEB_BROWSERS ?? 'chromium,firefox,webkit').split(',').filter(Boolean);

// One suite of tests for each browser of the run (or of `names`), the
// browser launched before its tests and closed after them: body(name,
// browser) declares the tests, and browser() is the running browser.
export function inEachBrowser(title, body, names = browserNames) {
  for (const name of names) {
    describe(`${title} in ${name}`, () => {
      let launched;
      before(async () => {
        launched = await launchBrowser(name);
      });
      after(async () => {
        await launched?.close();
      });
      body(name, () => launched.browser);
    });
  }
}
