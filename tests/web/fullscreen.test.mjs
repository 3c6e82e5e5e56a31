// "#" makes the canvas fullscreen through the browser's own fullscreen (of
// the element holding the canvas and the menu), drawn at the screen's size
// as the Linux build draws its window at that size, and "#" again brings
// back the 400 x 200 picture. Where the browser has no element fullscreen,
// the canvas fills the viewport instead. Fullscreen that the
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


// The menu's entry and what lies under its middle: the entry itself where
// the menu shows over the picture.
async function menuEntry(view) {
  return view.page.evaluate(() => {
    const entry = document.querySelector('.glut-menu [role="menuitem"]');
    const box = entry.getBoundingClientRect();
    const x = box.left + box.width / 2;
    const y = box.top + box.height / 2;
    const menu = entry.closest('.glut-menu').getBoundingClientRect();
    return { x, y, shown: document.elementFromPoint(x, y) === entry, menuAt: [menu.left, menu.top].map(Math.round) };
  });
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
      assertLooksLike(await view.picture(), await NativeViewer.pictureAt(...full.size), `${name} fullscreen`);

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

  it('in fullscreen the right button opens the menu over the picture, and "Quitter" ends with status 0', async () => {
    const view = await openPage(browser());
    try {
      await view.key('numbersign');
      await waitForFullscreen(view, true);
      const mouse = view.page.mouse;
      await mouse.click(600, 300, { button: 'right' });
      const entry = await menuEntry(view);
      assert.equal(entry.shown, true, 'the entry is what is under the pointer, not the canvas');
      assert.deepEqual(entry.menuAt, [600, 300], 'the menu opens at the pointer');
      await mouse.click(entry.x, entry.y);
      assert.equal(await view.waitForExit(), '0');
      await view.page.waitForFunction(() => !document.fullscreenElement, { timeout: 10000 });
      const ended = await view.page.evaluate(() => {
        const box = document.getElementById('ended').getBoundingClientRect();
        return box.height > 0 && box.bottom <= innerHeight;
      });
      assert.equal(ended, true, 'the notice is in view once fullscreen has ended');
      assert.deepEqual(view.errors, []);
    } finally {
      await view.close();
    }
  });

  it('two quick "#" leave the page windowed and the program agreeing: the next "#" goes fullscreen', async () => {
    const view = await openPage(browser());
    try {
      // Both sent before the browser has answered the first.
      const keyboard = view.page.keyboard;
      await Promise.all([keyboard.press('#'), keyboard.press('#')]);
      // Whatever the browser answered in between, it ends windowed.
      await view.page.waitForFunction(
        () => new Promise((resolve) => setTimeout(() => resolve(!document.fullscreenElement), 1500)),
        { timeout: 10000 },
      );
      await waitForFullscreen(view, false);
      await view.key('numbersign');
      await waitForFullscreen(view, true);
      await view.key('numbersign');
      await waitForFullscreen(view, false);
      assert.deepEqual(await state(view), { fullscreen: false, size: windowSize(), shown: windowSize() });
      assert.deepEqual(view.errors, []);
    } finally {
      await view.close();
    }
  });

  it('with no fullscreen for elements (an iPhone), "#" fills the viewport, with the menu, and "#" again gives the window back', async () => {
    const view = await openPage(browser(), undefined, {
      beforeThePage: () => {
        delete Element.prototype.requestFullscreen;
      },
    });
    try {
      assert.equal(await view.page.evaluate(() => typeof document.getElementById('window').requestFullscreen), 'undefined');
      await view.key('numbersign');
      await view.page.waitForFunction(() => canvas.width === innerWidth && canvas.height === innerHeight, { timeout: 10000 });
      await view.frames(3);
      const filled = await view.page.evaluate(() => ({
        fullscreen: Boolean(document.fullscreenElement),
        at: [canvas.getBoundingClientRect().left, canvas.getBoundingClientRect().top],
        size: [canvas.width, canvas.height],
      }));
      assert.deepEqual({ fullscreen: filled.fullscreen, at: filled.at }, { fullscreen: false, at: [0, 0] });

      assertLooksLike(await view.picture(), await NativeViewer.pictureAt(...filled.size), `${name} filling the viewport`);

      await view.page.mouse.click(300, 200, { button: 'right' });
      assert.equal((await menuEntry(view)).shown, true, 'the menu shows over the filled page');
      await view.page.keyboard.press('Escape');

      await view.key('numbersign');
      await waitForFullscreen(view, false);
      assert.deepEqual(await state(view), { fullscreen: false, size: windowSize(), shown: windowSize() });
      assertLooksLike(await view.picture(), firstReference, `${name} back from filling the viewport`);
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
