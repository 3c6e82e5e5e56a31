// Screens other than a desktop's at a density of 1: a Retina screen (a
// density of 2), where the canvas's drawing buffer has a device pixel for
// each pixel the screen shows and the program's window is that buffer; a
// change of density, as when the browser's window moves to another screen;
// and a phone's width, where the canvas narrows to the page and nothing
// scrolls sideways. Each picture is held against the Linux build's in a
// window of the buffer's size after the same inputs, at the buffer's
// positions. Chromium's emulation of screens; WebKit's density is GTK's
// scale; Firefox ESR's driver sets a viewport's size but not its density.
import assert from 'node:assert/strict';
import { it } from 'node:test';
import { inEachBrowser, launchBrowser } from './support/browsers.mjs';
import { NativeViewer } from './support/native.mjs';
import { openPage, windowSize } from './support/page.mjs';
import { assertLooksLike } from './support/pictures.mjs';
import { play } from './support/sequences.mjs';

async function canvasFacts(view) {
  return view.page.evaluate(() => ({
    buffer: [canvas.width, canvas.height],
    shown: [canvas.getBoundingClientRect().width, canvas.getBoundingClientRect().height],
    sideways: document.documentElement.scrollWidth - document.documentElement.clientWidth,
  }));
}

// The sequences' inputs at a density of 2: every position doubled.
const doubled = [
  { drag: ['shift', 240, 180, 350, 260] },
  { key: 'x' },
  { drag: ['alt', 200, 200, 320, 140], moves: 1 },
];

inEachBrowser('screens', (name, browser) => {

  it("at a density of 2 the buffer is 800 x 400 and the pictures are the Linux build's at 800 x 400", async (t) => {
    if (name === 'firefox') return t.skip("Firefox ESR's driver sets no density");
    const [width, height] = windowSize();
    // The references first: once MiniBrowser has had a press, it keeps the
    // pointer (tools/web/webkit.mjs).
    const references = [await NativeViewer.pictureAt(2 * width, 2 * height), await NativeViewer.pictureAt(2 * width, 2 * height, doubled)];
    // WebKit's density is set as MiniBrowser starts: a browser of its own.
    const scaled = name === 'webkit' ? await launchBrowser(name, { density: 2 }) : null;
    const view = scaled ? await openPage(scaled.browser) : await openPage(browser(), undefined, { density: 2 });
    try {
      const facts = await canvasFacts(view);
      assert.deepEqual(facts.buffer, [2 * width, 2 * height]);
      assert.deepEqual(facts.shown, [width, height]);
      const first = await view.picture();
      assert.deepEqual([first.width, first.height], [2 * width, 2 * height], 'the screenshot has the screen\'s pixels');
      assertLooksLike(first, references[0], `${name} density 2 first picture`);
      assertLooksLike(await play(view, doubled), references[1], `${name} density 2 after drags`);
      assert.deepEqual(view.errors, []);
    } finally {
      await view.close();
      await scaled?.close();
    }
  });

  if (name === 'chromium') {

    // Chromium's emulation changes the density without telling the page
    // (no media query's change, no resize): the move to another screen is
    // emulated with the browser window's new size on that screen.
    it('moving to a screen of another density gives the buffer that density', async () => {
      const [width, height] = windowSize();
      const view = await openPage(browser(), undefined, { viewport: [800, 600], density: 1 });
      try {
        assert.deepEqual((await canvasFacts(view)).buffer, [width, height]);
        for (const [density, viewportWidth] of [[2, 700], [1.5, 760], [1, 800]]) {
          await view.page.setViewport({ width: viewportWidth, height: 600, deviceScaleFactor: density });
          await view.page.waitForFunction((w) => canvas.width === w, { timeout: 10000 }, Math.round(width * density));
          assert.deepEqual((await canvasFacts(view)).buffer, [Math.round(width * density), Math.round(height * density)]);
        }
        assertLooksLike(await view.picture(), await NativeViewer.pictureAt(width, height), `${name} back at a density of 1`);
        assert.deepEqual(view.errors, []);
      } finally {
        await view.close();
      }
    });
  }

  it("at a phone's width the canvas narrows to the page, nothing scrolls sideways, and the spheres stay round", async (t) => {
    if (name === 'webkit') return t.skip("MiniBrowser's window is no narrower than its toolbar, 447 pixels");
    const view = await openPage(browser(), undefined, { viewport: [360, 740], touch: name === 'chromium', mobile: name === 'chromium' });
    try {
      const facts = await canvasFacts(view);
      assert.ok(facts.buffer[0] < 360, `the canvas is ${facts.buffer[0]} wide`);
      assert.equal(facts.buffer[1], windowSize()[1]);
      assert.deepEqual(facts.shown, facts.buffer);
      assert.equal(facts.sideways, 0, 'the page is no wider than the screen');
      const reference = await NativeViewer.pictureAt(...facts.buffer);
      assertLooksLike(await view.picture(), reference, `${name} at 360 wide`);
      assertLooksLike(await view.drag('shift', 100, 90, 150, 130), await NativeViewer.pictureAt(...facts.buffer, [{ drag: ['shift', 100, 90, 150, 130] }]), `${name} a drag at 360 wide`);
      assert.deepEqual(view.errors, []);
    } finally {
      await view.close();
    }
  });
});
