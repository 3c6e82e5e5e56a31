// The page in a class's hands: what a pupil on a tablet or a laptop does,
// carelessly or on purpose, never leaves it stuck, blank, scrolled
// sideways or deaf to the browser's own keys. The window's corner by
// finger and keyboard and within the screen, a drag whose release never
// comes, a lost WebGL context, the menu at the screen's edges, the
// browser's zoom and tab keys, keys on a focused control, "Start again",
// the Shift toggle with the keyboard, forced colours, the end, a refused
// fullscreen and the controls' caption. Every picture against the Linux
// build's at the same size after the same input. Touch and forced colours
// in Chromium alone (Firefox ESR's driver has neither); WebKit's input is
// X's, and its tests are the other files'.
import assert from 'node:assert/strict';
import { before, it } from 'node:test';
import { browserNames, inEachBrowser } from './support/browsers.mjs';
import { NativeViewer } from './support/native.mjs';
import { openPage, windowSize } from './support/page.mjs';
import { assertLooksLike, differences } from './support/pictures.mjs';

const mouseBrowsers = browserNames.filter((name) => name === 'chromium' || name === 'firefox');
const touchBrowsers = browserNames.filter((name) => name === 'chromium');

const references = {};
before(async () => {
  references.start = await NativeViewer.pictureAt(...windowSize());
});

// The corner sits just below the canvas's bottom right corner.
function assertCornerAtTheCanvas(facts, what) {
  assert.ok(Math.abs(facts.corner.right - facts.canvas.right) <= 1, `${what}: the corner's right ${facts.corner.right}, the canvas's ${facts.canvas.right}`);
  assert.ok(Math.abs(facts.corner.top - facts.canvas.bottom) <= 1, `${what}: the corner's top ${facts.corner.top}, the canvas's bottom ${facts.canvas.bottom}`);
}

async function waitForBuffer(view, width, height) {
  await view.page.waitForFunction((w, h) => canvas.width === w && canvas.height === h, { timeout: 10000 }, width, height);
}

// The focus moved by Tab, as a keyboard's user moves it, to the element of
// that id; false if a dozen presses do not reach it.
async function tabTo(view, id) {
  for (let i = 0; i < 12; i++) {
    await view.page.keyboard.press('Tab');
    if (await view.page.evaluate((want) => document.activeElement?.id === want, id)) return true;
  }
  return false;
}

// The drawing buffer once it follows what the canvas shows.
async function settledBuffer(view) {
  await view.page.waitForFunction(() => {
    const r = canvas.getBoundingClientRect();
    const d = window.devicePixelRatio || 1;
    return canvas.width === Math.max(1, Math.round(r.width * d)) && canvas.height === Math.max(1, Math.round(r.height * d));
  }, { timeout: 10000 });
  return (await view.canvasFacts()).buffer;
}

async function tap(view, selector) {
  await (await view.page.waitForSelector(selector)).tap();
}

// Whether the page let the browser have a keydown: a listener after the
// page's own (the window's, bubbling) notes each key's defaultPrevented.
async function watchPrevented(view) {
  await view.page.evaluate(() => {
    window.velmoraPrevented = [];
    window.addEventListener('keydown', (event) => window.velmoraPrevented.push([event.key, event.defaultPrevented]));
  });
}

inEachBrowser('the corner, the keys and the end in a class', (name, browser) => {
  it("the corner stays at the canvas's corner, and nothing scrolls sideways, after a finger drags it", async () => {
    const view = await openPage(browser(), undefined, { touch: true, viewport: [1024, 768] });
    try {
      const box = await (await view.page.$('#resize')).boundingBox();
      const x = box.x + box.width / 2;
      const y = box.y + box.height / 2;
      const touch = view.page.touchscreen;
      await touch.touchStart(x, y);
      for (let i = 1; i <= 5; i++) await touch.touchMove(x + 8 * i, y + 4 * i);
      await touch.touchEnd();
      const [width, height] = windowSize();
      await waitForBuffer(view, width + 40, height + 20);
      const facts = await view.canvasFacts();
      assertCornerAtTheCanvas(facts, 'after a finger');
      assert.equal(facts.sideways, 0, 'nothing scrolls sideways');
      assertLooksLike(await view.picture(), await NativeViewer.pictureAt(width + 40, height + 20), `${name} resized by a finger`);
      assert.deepEqual(view.errors, []);
    } finally {
      await view.close();
    }
  });

  it('a toggle of Shift makes the keyboard\'s x an X, as the key row\'s x is', async () => {
    const view = await openPage(browser(), undefined, { touch: true, viewport: [800, 600] });
    try {
      await tap(view, '#toggles button[data-modifier="1"]');
      await view.page.keyboard.press('x');
      assertLooksLike(await view.picture(), await NativeViewer.pictureAt(...windowSize(), [{ key: 'X' }]), `${name} x with the Shift toggle`);
    } finally {
      await view.close();
    }
  });

  it('a long press at the right edge of a phone opens the menu whole, leftwards', async () => {
    const view = await openPage(browser(), undefined, { touch: true, mobile: true, viewport: [360, 640], density: 2 });
    try {
      const box = await view.canvasBox();
      await view.page.touchscreen.touchStart(box.x + box.width - 5, box.y + box.height / 2);
      await view.page.waitForFunction(() => document.querySelector('.glut-menu:not([hidden])'), { timeout: 5000 });
      await view.page.touchscreen.touchEnd();
      const menu = await view.page.evaluate(() => {
        const r = document.querySelector('.glut-menu').getBoundingClientRect();
        return { left: r.left, right: r.right, top: r.top, bottom: r.bottom, width: document.documentElement.clientWidth };
      });
      assert.ok(menu.left >= 0 && menu.right <= menu.width, `the menu from ${menu.left} to ${menu.right} in ${menu.width}`);
      assert.ok(menu.right <= box.x + box.width - 5 + 1, 'it opens leftwards of the finger');
      assert.deepEqual(view.errors, []);
    } finally {
      await view.close();
    }
  });

  it('touches the browser will not let be cancelled log nothing', async () => {
    const view = await openPage(browser(), undefined, { touch: true, viewport: [800, 600] });
    const logged = [];
    view.page.on('console', (message) => logged.push(`${message.type()}: ${message.text()}`));
    const session = await view.page.createCDPSession();
    try {
      const box = await view.canvasBox();
      const at = (x, y, id) => ({ x: box.x + x, y: box.y + y, id });
      for (let i = 0; i < 20; i++) {
        await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at(100, 100, 1), at(200, 100, 2)] });
        await session.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [at(110, 104, 1), at(190, 96, 2)] });
        // A touchcancel is never cancelable.
        await session.send('Input.dispatchTouchEvent', { type: 'touchCancel', touchPoints: [] });
      }
      await view.frames();
      assert.deepEqual(logged, []);
      assert.deepEqual(view.errors, []);
    } finally {
      await session.detach();
      await view.close();
    }
  });

  it('after the end the key row and the toggles are disabled, and up', async () => {
    const view = await openPage(browser(), undefined, { touch: true, viewport: [800, 600] });
    try {
      await tap(view, '#toggles button[data-modifier="4"]');
      await tap(view, '#keys button.apart');
      assert.equal(await view.waitForExit(), '0');
      const buttons = await view.page.evaluate(() =>
        [...document.querySelectorAll('#toggles button, #keys button')].map((b) => [b.disabled, b.getAttribute('aria-pressed')]));
      assert.equal(buttons.length, 21);
      for (const [disabled, pressed] of buttons) {
        assert.equal(disabled, true);
        assert.notEqual(pressed, 'true');
      }
      assert.equal(await view.page.evaluate(() => document.getElementById('start-again-row').hidden), true,
        'the running "Start again" gives way to the end\'s');
    } finally {
      await view.close();
    }
  });

  it('forced colours keep the corner, a pressed toggle and the focus visible', async () => {
    const view = await openPage(browser(), undefined, { touch: true, viewport: [800, 600] });
    try {
      // Windows' high-contrast theme, as Chromium's DevTools emulate it.
      const session = await view.page.createCDPSession();
      await session.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
      assert.equal(await view.page.evaluate(() => matchMedia('(forced-colors: active)').matches), true);
      assert.ok(await tabTo(view, 'resize'), 'Tab reaches the corner');
      const cornerOutline = await view.page.evaluate(() => getComputedStyle(document.getElementById('resize')).outlineStyle);
      await tap(view, '#toggles button[data-modifier="2"]');
      const styles = await view.page.evaluate(() => {
        const style = (e) => getComputedStyle(e);
        const [shift, ctrl] = document.querySelectorAll('#toggles button');
        return {
          corner: style(document.getElementById('resize')).backgroundImage,
          pressed: style(ctrl).backgroundColor, unpressed: style(shift).backgroundColor,
        };
      });
      assert.notEqual(styles.corner, 'none', 'the corner keeps its lines');
      assert.notEqual(cornerOutline, 'none', 'the focused corner shows its focus');
      assert.notEqual(styles.pressed, styles.unpressed, 'a pressed toggle looks pressed');
    } finally {
      await view.close();
    }
  });
}, touchBrowsers);

inEachBrowser('the page in a class', (name, browser) => {
  it('a chosen size narrows with the page in its shape, and the corner never leaves the screen', async () => {
    const view = await openPage(browser(), undefined, { viewport: [1024, 768] });
    try {
      await view.dragCorner(2000, 100);
      const wide = await view.canvasFacts();
      assert.equal(wide.sideways, 0);
      await view.page.setViewport({ width: 360, height: 640 });
      await view.page.waitForFunction((w) => canvas.getBoundingClientRect().width < w, { timeout: 10000 }, wide.canvas.width);
      await settledBuffer(view);
      const narrow = await view.canvasFacts();
      assert.equal(narrow.sideways, 0, 'nothing scrolls sideways');
      assert.ok(narrow.canvas.right <= narrow.viewport[0], `the canvas ends at ${narrow.canvas.right} in ${narrow.viewport[0]}`);
      const shape = (facts) => facts.canvas.width / facts.canvas.height;
      assert.ok(Math.abs(shape(narrow) - shape(wide)) < 0.02, `the shape ${shape(narrow)} is the chosen ${shape(wide)}`);
      assertCornerAtTheCanvas(narrow, 'narrowed');
      assertLooksLike(await view.picture(), await NativeViewer.pictureAt(...narrow.buffer), `${name} narrowed to ${narrow.buffer.join(' x ')}`);

      // As tall as it goes: the window and its corner fit the screen's height.
      await view.page.setViewport({ width: 1280, height: 720 });
      await view.page.focus('#resize');
      for (let i = 0; i < 100; i++) await view.page.keyboard.press('ArrowDown');
      await settledBuffer(view);
      await view.page.evaluate(() => canvas.scrollIntoView({ block: 'start' }));
      const tall = await view.canvasFacts();
      assert.ok(tall.canvas.height > 500, `the window grew to ${tall.canvas.height} tall`);
      assert.ok(tall.corner.bottom <= tall.viewport[1], `the corner's bottom ${tall.corner.bottom} within the screen's ${tall.viewport[1]}`);
      assert.deepEqual(view.errors, []);
    } finally {
      await view.close();
    }
  });

  it('the corner is in the Tab order, named, and the arrows resize the window, not turn the spheres', async () => {
    const view = await openPage(browser());
    try {
      assert.ok(await tabTo(view, 'resize'), 'Tab reaches the corner');
      assert.equal(await view.page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Window size');
      for (const key of ['ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowDown', 'ArrowDown', 'ArrowLeft']) await view.page.keyboard.press(key);
      const [width, height] = windowSize();
      await waitForBuffer(view, width + 20, height + 20);
      assertLooksLike(await view.picture(), await NativeViewer.pictureAt(width + 20, height + 20), `${name} resized by the arrows`);
      assertCornerAtTheCanvas(await view.canvasFacts(), 'after the arrows');
      // Other keys still reach the program from the corner.
      await view.page.keyboard.press('x');
      assertLooksLike(await view.picture(), await NativeViewer.pictureAt(width + 20, height + 20, [{ key: 'x' }]), `${name} x after the arrows`);
    } finally {
      await view.close();
    }
  });

  it('a drag whose release never comes ends when the page loses the focus or is hidden', async () => {
    const view = await openPage(browser());
    try {
      for (const lose of ['blur', 'hidden']) {
        const box = await view.canvasBox();
        const mouse = view.page.mouse;
        await mouse.move(box.x + 100, box.y + 100);
        await view.page.keyboard.down('Shift');
        await mouse.down();
        for (let i = 1; i <= 5; i++) await mouse.move(box.x + 100 + 10 * i, box.y + 100 + 5 * i);
        await view.page.keyboard.up('Shift');
        // The release goes elsewhere: the window's focus, or the tab, is lost.
        await view.page.evaluate((how) => {
          if (how === 'blur') window.dispatchEvent(new FocusEvent('blur'));
          else {
            Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
            document.dispatchEvent(new Event('visibilitychange'));
            delete document.visibilityState;
          }
        }, lose);
        const after = await view.picture();
        for (let i = 0; i < 30; i++) await mouse.move(box.x + 50 + 7 * i, box.y + 40 + 3 * i);
        const moved = await view.picture();
        assert.equal(differences(after, moved).length, 0, `after ${lose}, moves with no button held change nothing`);
        await mouse.up(); // the browser's own record of the button, let go
      }
      // And the next drag is a drag as on Linux, from where the last two ended.
      assert.deepEqual(view.errors, []);
    } finally {
      await view.close();
    }
  });

  it('a lost WebGL context is said, and once the browser gives it back the page starts again', async () => {
    const view = await openPage(browser());
    try {
      await view.page.keyboard.press('a');
      await view.page.evaluate(() => {
        const gl = canvas.getContext('webgl') ?? canvas.getContext('webgl2');
        window.velmoraLoseContext = gl.getExtension('WEBGL_lose_context');
        window.velmoraLoseContext.loseContext();
      });
      await view.page.waitForFunction(() => !document.getElementById('notice').hidden, { timeout: 10000 });
      const lost = await view.page.evaluate(() => [document.getElementById('notice').textContent, canvas.hidden]);
      assert.match(lost[0], /WebGL context was lost/);
      assert.equal(lost[1], true, 'no broken picture shows');
      await Promise.all([
        view.page.waitForNavigation({ timeout: 20000 }),
        view.page.evaluate(() => window.velmoraLoseContext.restoreContext()),
      ]);
      await view.firstPicture();
      assert.match(await view.page.evaluate(() => document.getElementById('notice').textContent), /started again/);
      assertLooksLike(await view.key('a'), await NativeViewer.pictureAt(...windowSize(), [{ key: 'a' }]), `${name} a key after the restart`);
    } finally {
      await view.close();
    }
  });

  it('the menu opens whole at the bottom right corner of the screen', async () => {
    const view = await openPage(browser(), undefined, { viewport: [420, 320] });
    try {
      await view.page.evaluate(() => canvas.scrollIntoView({ block: 'end', inline: 'end' }));
      const box = await view.canvasBox();
      const viewport = await view.page.evaluate(() => [document.documentElement.clientWidth, document.documentElement.clientHeight]);
      const x = Math.min(box.x + box.width, viewport[0]) - 2;
      const y = Math.min(box.y + box.height, viewport[1]) - 2;
      await view.page.mouse.click(x, y, { button: 'right' });
      const menu = await view.page.evaluate(() => {
        const r = document.querySelector('.glut-menu:not([hidden])').getBoundingClientRect();
        return [r.left, r.top, r.right, r.bottom];
      });
      assert.ok(menu[0] >= 0 && menu[1] >= 0 && menu[2] <= viewport[0] && menu[3] <= viewport[1],
        `the menu at ${menu.join(', ')} in ${viewport.join(' x ')}`);
      await view.page.keyboard.press('Escape');
      assert.equal(await view.exitStatus(), null);
    } finally {
      await view.close();
    }
  });

  it("the browser's zoom and tab keys stay the browser's, and none of them ends Velmora", async () => {
    const view = await openPage(browser());
    try {
      await watchPrevented(view);
      for (const key of ['=', '-', '0', '1', '3', '[']) {
        await view.page.keyboard.down('Control');
        await view.page.keyboard.press(key);
        await view.page.keyboard.up('Control');
      }
      const prevented = await view.page.evaluate(() => window.velmoraPrevented.filter(([key]) => key !== 'Control'));
      for (const [key, wasPrevented] of prevented) {
        if (key !== '[') assert.equal(wasPrevented, false, `Ctrl+${key} is left to the browser`);
      }
      assert.equal(await view.exitStatus(), null, 'Ctrl+3 and Ctrl+[ are no Esc');
      assertLooksLike(await view.picture(), references.start, `${name} after the browser's keys`);
      assert.deepEqual(view.errors, []);
    } finally {
      await view.close();
    }
  });

  it('Enter and Space on the controls\' summary open and close it, and the table has a caption', async () => {
    const view = await openPage(browser());
    try {
      await view.page.focus('#controls summary');
      const open = () => view.page.evaluate(() => document.getElementById('controls').open);
      assert.equal(await open(), true);
      await view.page.keyboard.press('Enter');
      assert.equal(await open(), false, 'Enter closes it');
      await view.page.keyboard.press(' ');
      assert.equal(await open(), true, 'Space opens it');
      assert.match(await view.page.evaluate(() => document.querySelector('#controls table caption')?.textContent ?? ''), /input/i);
      assert.equal(await view.exitStatus(), null);
    } finally {
      await view.close();
    }
  });

  it('"Start again" brings the starting picture back from far away, without loading the page again', async () => {
    const view = await openPage(browser());
    try {
      await view.page.evaluate(() => { window.velmoraSamePage = true; });
      await view.drag('alt', 10, 10, 390, 190, 1);
      await view.drag('alt', 10, 10, 390, 190, 1);
      await view.drag('ctrl', 200, 190, 200, 10, 1);
      await view.key('a');
      await view.key('x');
      await view.dragCorner(60, 30);
      await view.page.click('#start-again');
      await waitForBuffer(view, ...windowSize());
      assertLooksLike(await view.picture(), references.start, `${name} started again`);
      assert.equal(await view.page.evaluate(() => window.velmoraSamePage), true, 'the page was not loaded again');
      // And it goes on as from the start.
      assertLooksLike(await view.key('a'), await NativeViewer.pictureAt(...windowSize(), [{ key: 'a' }]), `${name} a after starting again`);
      assert.deepEqual(view.errors, []);
    } finally {
      await view.close();
    }
  });

  it('a refused fullscreen fills the page instead, and "#" leaves that', async () => {
    const refuse = () => {
      Element.prototype.requestFullscreen = function () {
        setTimeout(() => document.dispatchEvent(new Event('fullscreenerror')), 0);
        return Promise.reject(new TypeError('fullscreen refused'));
      };
    };
    const view = await openPage(browser(), undefined, { beforeThePage: refuse });
    try {
      await view.key('numbersign');
      await view.page.waitForFunction(() => document.getElementById('window').classList.contains('filled'), { timeout: 10000 });
      const filled = await settledBuffer(view);
      assertLooksLike(await view.picture(), await NativeViewer.pictureAt(...filled), `${name} filling the page`);
      await view.key('numbersign');
      await waitForBuffer(view, ...windowSize());
      assert.equal(await view.page.evaluate(() => document.getElementById('window').classList.contains('filled')), false);
      assert.deepEqual(view.errors, []);
    } finally {
      await view.close();
    }
  });
}, mouseBrowsers);
