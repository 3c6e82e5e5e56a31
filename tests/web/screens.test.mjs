// Screens other than a desktop's at a density of 1: a Retina screen (a
// density of 2), where the canvas's drawing buffer has a device pixel for
// each pixel the screen shows and the program's window is that buffer; a
// change of density, as when the browser's window moves to another screen;
// a phone's width, where the canvas narrows to the page, keeps the window's
// shape and nothing scrolls sideways; and the window's corner, which a
// mouse drags to any size up to the page's width. Each picture is held against the Linux build's in a
// window of the buffer's size after the same inputs, at the buffer's
// positions. Chromium's emulation of screens; WebKit's density is GTK's
// scale; Firefox ESR's driver sets a viewport's size but not its density.
import assert from 'node:assert/strict';
import { it } from 'node:test';
import { inEachBrowser, launchBrowser } from './support/browsers.mjs';
import { NativeViewer } from './support/native.mjs';
import { openPage, windowSize } from './support/page.mjs';
import { assertLooksLike, isBackground, pixel } from './support/pictures.mjs';
import { play } from './support/sequences.mjs';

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
      const facts = await view.canvasFacts();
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
        assert.deepEqual((await view.canvasFacts()).buffer, [width, height]);
        for (const [density, viewportWidth] of [[2, 700], [1.5, 760], [1, 800]]) {
          await view.page.setViewport({ width: viewportWidth, height: 600, deviceScaleFactor: density });
          await view.page.waitForFunction((w) => canvas.width === w, { timeout: 10000 }, Math.round(width * density));
          assert.deepEqual((await view.canvasFacts()).buffer, [Math.round(width * density), Math.round(height * density)]);
        }
        assertLooksLike(await view.picture(), await NativeViewer.pictureAt(width, height), `${name} back at a density of 1`);
        assert.deepEqual(view.errors, []);
      } finally {
        await view.close();
      }
    });
  }

  it("at a phone's width the canvas narrows to the page in the window's shape, both spheres whole, nothing scrolling sideways", async (t) => {
    if (name === 'webkit') return t.skip("MiniBrowser's window is no narrower than its toolbar, 447 pixels");
    const view = await openPage(browser(), undefined, { viewport: [360, 740], touch: name === 'chromium', mobile: name === 'chromium' });
    try {
      const facts = await view.canvasFacts();
      // The page's width less its margins, at the window's 2:1: on a phone
      // (Chromium's, with scroll bars over the page) 328 x 164.
      const width = (await view.page.evaluate(() => document.documentElement.clientWidth)) - 32;
      assert.deepEqual(facts.buffer, [width, width / 2]);
      if (name === 'chromium') assert.deepEqual(facts.buffer, [328, 164]);
      assert.deepEqual(facts.shown, facts.buffer);
      assert.equal(facts.sideways, 0, 'the page is no wider than the screen');
      const reference = await NativeViewer.pictureAt(...facts.buffer);
      const picture = await view.picture();
      assertLooksLike(picture, reference, `${name} at 360 wide`);
      // Both spheres whole: nothing but the background on the canvas's edges.
      for (const x of [0, picture.width - 1]) {
        for (let y = 0; y < picture.height; y++) assert.ok(isBackground(pixel(picture, x, y)), `a sphere at (${x}, ${y})`);
      }
      assertLooksLike(await view.drag('shift', 100, 90, 150, 130), await NativeViewer.pictureAt(...facts.buffer, [{ drag: ['shift', 100, 90, 150, 130] }]), `${name} a drag at 360 wide`);
      assert.deepEqual(view.errors, []);
    } finally {
      await view.close();
    }
  });
  it("the window's corner resizes it, wider and narrower, taller and shorter, and each size is the Linux build's at that size", async () => {
    const view = await openPage(browser());
    try {
      const [width, height] = windowSize();
      for (const [dx, dy] of [[120, 60], [-280, 140]]) {
        const before = (await view.canvasFacts()).buffer;
        await view.dragCorner(dx, dy);
        const size = [before[0] + dx, before[1] + dy];
        await view.page.waitForFunction((w, h) => canvas.width === w && canvas.height === h, { timeout: 10000 }, ...size);
        const facts = await view.canvasFacts();
        assert.deepEqual(facts.shown, size);
        assertLooksLike(await view.picture(), await NativeViewer.pictureAt(...size), `${name} resized to ${size.join(' x ')}`);
      }
      // The drag after a resize is the Linux build's in a window of that size.
      const size = [width + 120 - 280, height + 60 + 140];
      assertLooksLike(await view.drag('shift', 60, 90, 110, 150), await NativeViewer.pictureAt(...size, [{ drag: ['shift', 60, 90, 110, 150] }]),
        `${name} a drag at ${size.join(' x ')}`);
      // Fullscreen and back keep the size the visitor chose.
      await view.key('numbersign');
      await view.page.waitForFunction(() => Boolean(document.fullscreenElement), { timeout: 10000 });
      await view.key('numbersign');
      await view.page.waitForFunction((w, h) => !document.fullscreenElement && canvas.width === w && canvas.height === h,
        { timeout: 10000 }, ...size);
      assert.deepEqual(view.errors, []);
    } finally {
      await view.close();
    }
  });

  it("the window's corner goes no smaller than 100 x 50 and no wider than the page", async () => {
    const view = await openPage(browser());
    try {
      await view.dragCorner(-1000, -1000);
      await view.page.waitForFunction(() => canvas.width === 100 && canvas.height === 50, { timeout: 10000 });
      const pageWidth = await view.page.evaluate(() => document.body.clientWidth);
      await view.dragCorner(4000, 10);
      // Beyond the page's width the corner goes on, the window no further.
      await view.page.waitForFunction((w) => canvas.width === w, { timeout: 10000 }, pageWidth);
      const facts = await view.canvasFacts();
      assert.equal(facts.sideways, 0, 'nothing scrolls sideways');
      assertLooksLike(await view.picture(), await NativeViewer.pictureAt(...facts.buffer), `${name} at the page's width`);
    } finally {
      await view.close();
    }
  });
});
