// A device with no keyboard and no mouse. As touch viewers work: one finger
// turns as a Shift drag does, two fingers spreading or pinching zoom as a
// Ctrl drag does, two fingers moving together pan as an Alt drag does. The
// Shift, Ctrl and Alt toggles below the picture hold those modifiers
// instead (a finger then drags as the mouse does with them), the key row
// gives the program's keys, a tap is a click, and a long press opens the
// menu. Each picture against the Linux build's after the drag that the
// gesture stands for. Chromium's touch input (DevTools' touch events, with
// touch emulated); Firefox ESR's driver has none.
import assert from 'node:assert/strict';
import { before, it } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { browserNames, inEachBrowser } from './support/browsers.mjs';
import { NativeViewer } from './support/native.mjs';
import { openPage, windowSize } from './support/page.mjs';
import { assertLooksLike } from './support/pictures.mjs';

const references = {};

async function toggle(view, label) {
  const button = await view.page.waitForSelector(`#toggles button[data-modifier]::-p-text(${label})`);
  await button.tap();
  return view.page.evaluate((l) => {
    const b = [...document.querySelectorAll('#toggles button')].find((e) => e.textContent === l);
    return b.getAttribute('aria-pressed');
  }, label);
}

// A one-finger drag in canvas pixels, `moves` moves after the finger is down.
async function fingerDrag(view, x0, y0, x1, y1, moves) {
  const box = await view.canvasBox();
  const touch = view.page.touchscreen;
  await touch.touchStart(box.x + x0, box.y + y0);
  for (let i = 1; i <= moves; i++) {
    await touch.touchMove(box.x + x0 + Math.trunc(((x1 - x0) * i) / moves), box.y + y0 + Math.trunc(((y1 - y0) * i) / moves));
  }
  await touch.touchEnd();
  return view.picture();
}

// Two fingers, from their two places to their two others in canvas pixels,
// in `moves` moves of both together, as one touch event each.
async function twoFingerGesture(view, from, to, moves) {
  const box = await view.canvasBox();
  const session = await view.page.createCDPSession();
  const points = (places) => places.map(([x, y], id) => ({ x: box.x + x, y: box.y + y, id }));
  try {
    await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points(from) });
    for (let i = 1; i <= moves; i++) {
      const places = from.map(([x, y], k) => [x + Math.trunc(((to[k][0] - x) * i) / moves), y + Math.trunc(((to[k][1] - y) * i) / moves)]);
      await session.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: points(places) });
    }
    await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  } finally {
    await session.detach();
  }
  return view.picture();
}

// The gestures from the window's middle (where to touch is an input, taken
// from the build), and the drag each stands for.
const [middleX, middleY] = windowSize().map((size) => size / 2);
const gestures = [
  {
    name: 'two fingers spreading zoom in as a Ctrl drag down',
    from: [[middleX - 40, middleY], [middleX + 40, middleY]], to: [[middleX - 60, middleY], [middleX + 60, middleY]], moves: 4,
    drag: ['ctrl', middleX, middleY, middleX, middleY + 40, 4],
  },
  {
    name: 'two fingers pinching zoom out as a Ctrl drag up',
    from: [[middleX - 60, middleY + 10], [middleX + 60, middleY - 10]], to: [[middleX - 40, middleY + 10], [middleX + 40, middleY - 10]], moves: 4,
    drag: ['ctrl', middleX, middleY, middleX, middleY - 40, 4],
  },
  {
    name: 'two fingers moving together pan as an Alt drag',
    from: [[middleX - 40, middleY], [middleX + 40, middleY]], to: [[middleX - 10, middleY - 20], [middleX + 70, middleY - 20]], moves: 5,
    drag: ['alt', middleX, middleY, middleX + 30, middleY - 20, 5],
  },
];


// The key row's buttons, tapped in turn (with the toggles named held), and
// the key the Linux build gets for each: the keyboard's key with those
// modifiers.
const keyRowSteps = [
  { button: 'a', key: 'a' }, { button: 'a', key: 'a' }, { button: 'A', key: 'A' },
  { button: 'b', key: 'b' }, { button: 'B', key: 'B' },
  { button: 'x', key: 'x' }, { button: 'y', key: 'y' }, { button: 'z', key: 'z' },
  { button: '← Left', key: 'Left' }, { button: '↑ Up', key: 'Up' }, { button: '↓ Down', key: 'Down' },
  { button: '→ Right', key: 'Right' }, { button: 'Page Up', key: 'Prior' }, { button: 'Page Down', key: 'Next' },
  { button: 'x', toggles: ['Shift'], key: 'X' },
  { button: '← Left', toggles: ['Alt'], key: 'Left', mods: 'alt' },
  { button: 'Page Down', toggles: ['Alt'], key: 'Next', mods: 'alt' },
  { button: 'z', toggles: ['Shift', 'Alt'], key: 'Z', mods: 'alt' },
  { button: '→ Right', toggles: ['Ctrl'], key: 'Right', mods: 'ctrl' },
  { button: 'X', key: 'X' }, { button: 'Y', key: 'Y' }, { button: 'Z', key: 'Z' },
];

// A button of the key row by its accessible name (its label, or its text).
async function tapKey(view, label) {
  const buttons = await view.page.$$('#keys button');
  for (const button of buttons) {
    if ((await button.evaluate((b) => b.getAttribute('aria-label') ?? b.textContent)) === label) return button.tap();
  }
  throw new Error(`no button ${label} in the key row`);
}

const touchBrowsers = browserNames.filter((name) => name === 'chromium');

before(async () => {
  if (touchBrowsers.length === 0) return;
  for (const [name, modifiers, x0, y0, x1, y1, moves] of [
    ['first', null],
    ['shift', 'shift', 120, 90, 175, 130, 20],
    ['ctrl', 'ctrl', 200, 60, 200, 100, 1],
    ...gestures.map((gesture) => [gesture.name, ...gesture.drag]),
  ]) {
    const native = await NativeViewer.start();
    try {
      references[name] = modifiers ? await native.drag(modifiers, x0, y0, x1, y1, moves) : native.last;
    } finally {
      await native.end();
    }
  }
  const native = await NativeViewer.start();
  try {
    references.keyRow = [];
    for (const step of keyRowSteps) references.keyRow.push(await native.key(step.key, step.mods ?? 'none'));
  } finally {
    await native.end();
  }
});

inEachBrowser('touch', (name, browser) => {

  it('shows the toggles and the key row on a touch screen, and not on a desktop', async () => {
    const desktop = await openPage(browser());
    try {
      assert.equal(await desktop.page.$eval('#toggles', (e) => getComputedStyle(e).display), 'none');
      assert.equal(await desktop.page.$eval('#keys', (e) => getComputedStyle(e).display), 'none');
    } finally {
      await desktop.close();
    }
    const view = await openPage(browser(), undefined, { touch: true });
    try {
      assert.equal(await view.page.$eval('#toggles', (e) => getComputedStyle(e).display), 'flex');
      assert.equal(await view.page.$eval('#keys', (e) => getComputedStyle(e).display), 'flex');
      const labels = await view.page.$$eval('#toggles button', (bs) => bs.map((b) => b.textContent));
      assert.deepEqual(labels, ['Shift', 'Ctrl', 'Alt']);
    } finally {
      await view.close();
    }
  });

  it('one finger turns as a Shift drag does; with a toggle held, the toggles decide', async () => {
    const view = await openPage(browser(), undefined, { touch: true });
    try {
      assertLooksLike(await fingerDrag(view, 120, 90, 175, 130, 20), references.shift, 'one finger with no toggle');
      await view.key('Left', 'ctrl');
      assertLooksLike(await view.picture(), references.first, 'back to the start');
      assert.equal(await toggle(view, 'Shift'), 'true');
      assertLooksLike(await fingerDrag(view, 120, 90, 175, 130, 20), references.shift, 'touch with Shift');
      assert.equal(await toggle(view, 'Shift'), 'false');
      assert.equal(await toggle(view, 'Ctrl'), 'true');
      // Ctrl with Shift's turn still showing: back to the start first.
      await view.key('Left', 'ctrl');
      assertLooksLike(await fingerDrag(view, 200, 60, 200, 100, 1), references.ctrl, 'touch with Ctrl');
      assert.deepEqual(view.errors, []);
    } finally {
      await view.close();
    }
  });

  for (const gesture of gestures) {
    it(gesture.name, async () => {
      const view = await openPage(browser(), undefined, { touch: true });
      try {
        assertLooksLike(await twoFingerGesture(view, gesture.from, gesture.to, gesture.moves), references[gesture.name], gesture.name);
        assert.deepEqual(view.errors, []);
      } finally {
        await view.close();
      }
    });
  }

  it('a second finger with a toggle held changes nothing: the first drags as the toggles say', async () => {
    const view = await openPage(browser(), undefined, { touch: true });
    try {
      assert.equal(await toggle(view, 'Ctrl'), 'true');
      // The first finger moves down 40 pixels while the second stays: a
      // Ctrl drag of 40 pixels, where the fingers' spread would be 9.
      const from = [[middleX - 40, middleY - 20], [middleX + 40, middleY - 20]];
      const to = [[middleX - 40, middleY + 20], from[1]];
      const picture = await twoFingerGesture(view, from, to, 4);
      const alone = await NativeViewer.pictureAt(...windowSize(), [{ drag: ['ctrl', ...from[0], ...to[0]], moves: 4 }]);
      assertLooksLike(picture, alone, 'the first finger with Ctrl held');
    } finally {
      await view.close();
    }
  });

  it("every key of the program is a button of the key row, with the toggles' modifiers, as the keyboard's key", async () => {
    const view = await openPage(browser(), undefined, { touch: true });
    try {
      const labels = await view.page.$$eval('#keys button', (bs) => bs.map((b) => b.getAttribute('aria-label') ?? b.textContent));
      assert.deepEqual(labels, ['a', 'A', 'b', 'B', 'x', 'X', 'y', 'Y', 'z', 'Z', '← Left', '→ Right', '↑ Up', '↓ Down',
        'Page Up', 'Page Down', '#', 'Esc']);
      for (const [i, step] of keyRowSteps.entries()) {
        for (const label of step.toggles ?? []) assert.equal(await toggle(view, label), 'true');
        await tapKey(view, step.button);
        const what = `the ${step.button} button${step.toggles ? ` with ${step.toggles.join('+')}` : ''}`;
        assertLooksLike(await view.picture(), references.keyRow[i], `${name} ${what}`);
        for (const label of step.toggles ?? []) assert.equal(await toggle(view, label), 'false');
      }
      const windowedWidth = await view.page.evaluate(() => canvas.width);
      await tapKey(view, '#');
      await view.page.waitForFunction(() => document.fullscreenElement === document.getElementById('window'), { timeout: 10000 });
      await tapKey(view, '#');
      await view.page.waitForFunction((width) => !document.fullscreenElement && canvas.width === width,
        { timeout: 10000 }, windowedWidth);
      await tapKey(view, 'Esc');
      assert.equal(await view.waitForExit(), '0');
      assert.deepEqual(view.errors, []);
    } finally {
      await view.close();
    }
  });

  it('a long press opens the menu at the finger, and a tap on "Quitter" ends with status 0', async () => {
    const view = await openPage(browser(), undefined, { touch: true });
    try {
      const box = await view.canvasBox();
      const at = [Math.round(box.x + 250), Math.round(box.y + 80)];
      await view.page.touchscreen.touchStart(at[0], at[1]);
      await sleep(900);
      const opened = await view.page.$eval('.glut-menu', (m) => [!m.hidden, Math.round(m.getBoundingClientRect().left), Math.round(m.getBoundingClientRect().top)]);
      await view.page.touchscreen.touchEnd();
      assert.deepEqual(opened, [true, ...at]);
      assert.equal(await view.exitStatus(), null, 'lifting the finger chooses nothing');
      const entry = await view.page.$('.glut-menu [role="menuitem"]');
      await entry.tap();
      assert.equal(await view.waitForExit(), '0');
      assert.deepEqual(view.errors, []);
    } finally {
      await view.close();
    }
  });
}, touchBrowsers);
