// A browser that cannot run Velmora: the page says what is missing in a
// line where the picture would be, and shows no controls for a program
// that is not there. WebGL turned off (Chromium's --disable-webgl, Firefox's
// webgl.disabled), and a web space whose policy refuses the page's
// WebAssembly (as an old Safari without 'wasm-unsafe-eval' does). A real
// exit says only that the program has ended.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { it } from 'node:test';
import { browserNames, inEachBrowser, launchBrowser } from './support/browsers.mjs';
import { openPage, pagePath } from './support/page.mjs';

async function failureLine(view) {
  await view.page.waitForFunction(() => !document.getElementById('failure').hidden, { timeout: 30000 });
  return view.page.evaluate(() => ({
    text: document.getElementById('failure').textContent,
    canvasShown: getComputedStyle(canvas).display !== 'none',
  }));
}

for (const name of browserNames) {
  it(`with WebGL turned off in ${name}, the page says Velmora needs WebGL`, async () => {
    const launched = await launchBrowser(name, { webgl: false });
    try {
      const view = await openPage(launched.browser, undefined, { noPicture: true });
      const line = await failureLine(view);
      assert.equal(line.text, 'Velmora needs WebGL, which this browser lacks or has turned off.');
      assert.equal(line.canvasShown, false, 'no empty box');
      assert.equal(await view.exitStatus(), null);
      await view.close();
    } finally {
      await launched.close();
    }
  });
}

inEachBrowser('failures', (name, browser) => {

  it('a page whose WebAssembly is refused says Velmora needs WebAssembly', async () => {
    const dir = mkdtempSync(join(tmpdir(), 'velmora-refused-'));
    try {
      const page = readFileSync(pagePath(), 'utf8');
      assert.match(page, / 'wasm-unsafe-eval'/);
      const refused = join(dir, 'velmora.html');
      writeFileSync(refused, page.replace(/ 'wasm-unsafe-eval'/g, ''));
      const view = await openPage(browser(), pathToFileURL(refused).href, { noPicture: true });
      try {
        const line = await failureLine(view);
        assert.equal(line.text, 'Velmora needs WebAssembly, which this browser refused to run here.');
        assert.equal(line.canvasShown, false);
      } finally {
        await view.close();
      }
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  });

  it('a real exit says that Velmora has ended, and nothing is missing', async () => {
    const view = await openPage(browser());
    try {
      await view.page.keyboard.press('Escape');
      assert.equal(await view.waitForExit(), '0');
      assert.equal(await view.page.evaluate(() => document.getElementById('failure').hidden), true);
      assert.deepEqual(view.errors, []);
    } finally {
      await view.close();
    }
  });
});
