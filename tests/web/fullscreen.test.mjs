// "#" makes the canvas fullscreen through the browser's own fullscreen,
// drawn at the screen's size as the Linux build draws its window at that
// size, and "#" again brings back the 400 x 200 picture. Fullscreen that the
// browser ends by itself (its own Esc, which a page never sees while
// fullscreen) leaves Velmora running at its size, and the next "#" goes
// fullscreen again.
import assert from 'node:assert/strict';
import { before, it } from 'node:test';
import { inEachBrowser } from './support/browsers.mjs';
import { NativeViewer } from './support/native.mjs';
import { openPage, windowSize } from './support/page.mjs';
import { assertLooksLike } from './support/pictures.mjs';

let firstReference;

before(async () => {
  const native = await NativeViewer.start();
  firstReference = native.last;
  await native.end();
});

async function state(view) {
  return view.page.evaluate(() => ({
    fullscreen: document.fullscreenElement === document.getElementById('window'),
    size: [canvas.width, canvas.height],
    shown: [canvas.clientWidth, canvas.clientHeight],
  }));
}

// Fullscreen (the canvas filling the viewport, at a pixel for each pixel
// shown) or the window again, once the browser has settled it.
async function waitForFullscreen(view, wanted) {
  await view.page.waitForFunction(
    (w, windowWidth) =>
      w
        ? document.fullscreenElement === document.getElementById('window') && canvas.width === innerWidth && canvas.height === innerHeight
        : !document.fullscreenElement && canvas.width === windowWidth,
    { timeout: 10000 },
    wanted,
    windowSize()[0],
  );
  await view.frames(3);
}


inEachBrowser('fullscreen', (name, browser) => {

  it('"#" fills the screen at its size, and "#" again gives the window back', async () => {
    const view = await openPage(browser());
    try {
      await view.key('numbersign');
      await waitForFullscreen(view, true);
      const full = await state(view);
      assert.equal(full.fullscreen, true);
      assert.deepEqual(full.size, full.shown, 'the canvas has a pixel for each pixel it shows');
      assert.ok(full.size[0] > windowSize()[0] && full.size[1] > windowSize()[1], `fullscreen at ${full.size}`);

      // The Linux build in a window of that size draws the same picture.
      const native = await NativeViewer.start();
      let reference;
      try {
        reference = await native.send('resize', 'Velmora', String(full.size[0]), String(full.size[1]));
      } finally {
        await native.end();
      }
      assertLooksLike(await view.picture(), reference, `${name} fullscreen`);

      await view.key('numbersign');
      await waitForFullscreen(view, false);
      assert.deepEqual(await state(view), { fullscreen: false, size: windowSize(), shown: windowSize() });
      assertLooksLike(await view.picture(), firstReference, `${name} back from fullscreen`);
      assert.deepEqual(view.errors, []);
    } finally {
      await view.close();
    }
  });

  it('fullscreen ended by the browser leaves Velmora at its size, and "#" goes fullscreen again', async () => {
    const view = await openPage(browser());
    try {
      await view.key('numbersign');
      await waitForFullscreen(view, true);
      // What the browser's own Esc does: fullscreen ends without the page asking.
      await view.page.evaluate(() => document.exitFullscreen());
      await waitForFullscreen(view, false);
      assert.deepEqual(await state(view), { fullscreen: false, size: windowSize(), shown: windowSize() });
      assertLooksLike(await view.picture(), firstReference, `${name} after the browser's own way out`);
      assert.equal(await view.exitStatus(), null);

      await view.key('numbersign');
      await waitForFullscreen(view, true);
      await view.key('numbersign');
      await waitForFullscreen(view, false);
      assert.deepEqual(view.errors, []);
    } finally {
      await view.close();
    }
  });

  if (name === 'firefox') {
    // Firefox takes Esc while fullscreen as a user's Esc: it leaves
    // fullscreen and keeps the key from the page. (Chromium's DevTools
    // input, which the tests drive it with, passes Esc to the page, which
    // then ends as it does on Linux.)
    it("the browser's own Esc leaves fullscreen, and Velmora goes on", async () => {
      const view = await openPage(browser());
      try {
        await view.key('numbersign');
        await waitForFullscreen(view, true);
        await view.page.keyboard.press('Escape');
        await waitForFullscreen(view, false);
        assert.equal(await view.exitStatus(), null);
        assertLooksLike(await view.picture(), firstReference, `${name} after Esc in fullscreen`);
        await view.page.keyboard.press('Escape');
        assert.equal(await view.waitForExit(), '0');
      } finally {
        await view.close();
      }
    });
  }
});
