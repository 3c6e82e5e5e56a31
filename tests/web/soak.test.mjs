// A soak: a few thousand random keys, drags, wheel turns and menu openings,
// with the memory the page holds measured after a warm-up and at the end:
// the program's WebAssembly memory does not grow at all, and in Chromium the
// page's JavaScript heap after a collection stays within a small margin.
// The page raises no error and still answers (Esc ends it with status 0).
import assert from 'node:assert/strict';
import { it } from 'node:test';
import { inEachBrowser } from './support/browsers.mjs';
import { openPage } from './support/page.mjs';

const events = Number(process.env.VELMORA_SOAK_EVENTS ?? 2000);
// WebKit's input is real X input, each waited for until the page has seen
// it: a few hundred events there take as long as the thousands elsewhere.
const eventsIn = (name) => (name === 'webkit' ? Math.min(events, 400) : events);
const warmUpIn = (name) => Math.min(300, Math.floor(eventsIn(name) / 4));
const seed = Number(process.env.VELMORA_SOAK_SEED ?? 20261217);
const heapMarginBytes = 4 * 1024 * 1024;

// A small seeded generator, so that a failure can be played again.
function generator(start) {
  let state = start >>> 0;
  return (n) => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return state % n;
  };
}

// Keys that neither end the program nor leave the window: the tessellation
// goes up and down alike, so frames stay quick.
const keys = ['a', 'A', 'b', 'B', 'x', 'X', 'y', 'Y', 'z', 'Z', 'ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'PageUp', 'PageDown', 'Home', 'Enter'];
const modifierSets = [[], ['Shift'], ['Control'], ['Alt'], ['Shift', 'Control'], ['Control', 'Alt'], ['Shift', 'Alt']];

// The wheel is buttons 4 and 5 to X: WebKitGTK's page never sees those of
// the window tool, and with Ctrl held MiniBrowser zooms itself; its turn is
// left out there (the draw of the random numbers stays the same).
async function randomEvent(view, random, box, wheel) {
  const page = view.page;
  const kind = random(10);
  const modifiers = modifierSets[random(modifierSets.length)];
  for (const m of modifiers) await page.keyboard.down(m);
  try {
    if (kind < 5) {
      const key = keys[random(keys.length)];
      // Ctrl with a letter would be a browser shortcut too; the program
      // makes a control character of it, which changes nothing.
      if (!(modifiers.includes('Control') && key.length === 1)) await page.keyboard.press(key);
    } else if (kind < 8) {
      const x0 = 20 + random(360);
      const y0 = 20 + random(160);
      await page.mouse.move(box.x + x0, box.y + y0);
      await page.mouse.down();
      const moves = 1 + random(5);
      for (let i = 0; i < moves; i++) await page.mouse.move(box.x + 20 + random(360), box.y + 20 + random(160));
      await page.mouse.up();
    } else if (kind < 9) {
      await page.mouse.move(box.x + 1 + random(398), box.y + 1 + random(198));
      const deltaY = random(2) ? 100 : -100;
      if (wheel) await page.mouse.wheel({ deltaY });
    } else {
      await page.mouse.click(box.x + 1 + random(398), box.y + 1 + random(198), { button: 'right' });
      await page.keyboard.press('Escape'); // closes the menu
    }
  } finally {
    for (const m of modifiers.reverse()) await page.keyboard.up(m);
  }
}

inEachBrowser('a soak', (name, browser) => {

  it(`${eventsIn(name)} random events: memory flat, no error, and Esc still ends it`, { timeout: 20 * 60 * 1000 }, async () => {
    const view = await openPage(browser());
    try {
      const cdp = name === 'chromium' ? await view.page.createCDPSession() : null;
      const box = await view.canvasBox();
      const random = generator(seed);
      let settled = null;
      for (let i = 0; i < eventsIn(name); i++) {
        if (i === warmUpIn(name)) {
          await view.frames();
          settled = await view.memory(cdp);
        }
        await randomEvent(view, random, box, name !== 'webkit');
        assert.equal(await view.exitStatus(), null, `the program ended at event ${i} (seed ${seed})`);
      }
      await view.frames();
      const end = await view.memory(cdp);
      assert.equal(end.wasm, settled.wasm, 'the WebAssembly memory did not grow');
      if (cdp) assert.ok(end.js - settled.js < heapMarginBytes, `the JavaScript heap grew from ${settled.js} to ${end.js} bytes`);
      assert.deepEqual(view.errors, []);
      await view.page.keyboard.press('Escape');
      assert.equal(await view.waitForExit(), '0');
    } finally {
      await view.close();
    }
  });
});
