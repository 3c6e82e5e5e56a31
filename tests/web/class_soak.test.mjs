// A class's soak, seeded: thousands of input events of what pupils do at
// once, in random order (an event is each key's press and release, each
// press, move and release of a button or a finger, each loss of the focus). In Chromium touch with one to five fingers, cancelled touches and
// fingers' ids used again; in both engines mouse drags with every set of
// modifiers, the keys of the controls' table (not Esc, which ends; "#"
// in its bursts below), drags of the window's corner, and the
// page losing the focus or being hidden in the middle of a drag, the menu
// opened in the middle of a drag (the drag's button released over it), and
// "#" in quick bursts that end windowed. Then: no
// page or console error, nothing held (a move with no button changes
// nothing), no toggle left pressed, nothing scrolling sideways, the
// program's memory as after the warm-up; and after "Start again" a drag
// and a key still change the picture as on Linux.
import assert from 'node:assert/strict';
import { it } from 'node:test';
import { browserNames, inEachBrowser } from './support/browsers.mjs';
import { NativeViewer } from './support/native.mjs';
import { openPage, windowSize } from './support/page.mjs';
import { assertLooksLike, differences } from './support/pictures.mjs';
import { generator, hashBurst, menuDuringDrag } from './support/mishaps.mjs';

const events = Number(process.env.VELMORA_CLASS_SOAK_EVENTS ?? 4000);
const warmUp = Math.min(400, Math.floor(events / 4));
const seed = Number(process.env.VELMORA_CLASS_SOAK_SEED ?? 20270102);
const heapMarginBytes = 4 * 1024 * 1024;
const soakBrowsers = browserNames.filter((name) => name === 'chromium' || name === 'firefox');


// The controls' keys, in puppeteer's names; the tessellation's up and down
// alike, so that frames stay quick.
const keys = ['a', 'A', 'b', 'B', 'x', 'X', 'y', 'Y', 'z', 'Z', 'ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown',
  'PageUp', 'PageDown'];
const modifierSets = [[], ['Shift'], ['Control'], ['Alt'], ['Shift', 'Control'], ['Control', 'Alt'], ['Shift', 'Alt'],
  ['Shift', 'Control', 'Alt']];

class Soak {
  constructor(view, touch, random) {
    this.view = view;
    this.page = view.page;
    this.touch = touch;
    this.random = random;
    this.fingers = []; // the touch points down now: {id, x, y}
    this.sent = 0;     // input events sent so far
  }

  async start() {
    this.box = await this.view.canvasBox();
    if (this.touch) this.cdp = await this.page.createCDPSession();
  }

  point() {
    return [this.box.x + 2 + this.random(Math.floor(this.box.width) - 4), this.box.y + 2 + this.random(Math.floor(this.box.height) - 4)];
  }

  async touchEvent(type) {
    this.sent++;
    await this.cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: this.fingers.map(({ id, x, y }) => ({ id, x, y })),
    });
  }

  // Fingers down, moved, lifted or cancelled; ids from a small set, so
  // that a lifted finger's id comes back.
  async touchStep() {
    const kind = this.random(10);
    if (kind < 3 && this.fingers.length < 5) {
      const free = [0, 1, 2, 3, 4, 5].filter((id) => !this.fingers.some((f) => f.id === id));
      const [x, y] = this.point();
      this.fingers.push({ id: free[this.random(free.length)], x, y });
      await this.touchEvent('touchStart');
    } else if (kind < 7 && this.fingers.length > 0) {
      for (const finger of this.fingers) {
        finger.x = Math.max(this.box.x + 1, Math.min(this.box.x + this.box.width - 1, finger.x + this.random(41) - 20));
        finger.y = Math.max(this.box.y + 1, Math.min(this.box.y + this.box.height - 1, finger.y + this.random(41) - 20));
      }
      await this.touchEvent('touchMove');
    } else if (kind < 9 && this.fingers.length > 0) {
      this.fingers.splice(this.random(this.fingers.length), 1);
      await this.touchEvent('touchEnd');
    } else if (this.fingers.length > 0) {
      this.fingers = [];
      await this.touchEvent('touchCancel');
    }
  }

  async liftAllFingers() {
    if (this.fingers.length === 0) return;
    this.fingers = [];
    await this.touchEvent('touchEnd');
  }

  async mouseDrag(loseOnTheWay) {
    const modifiers = modifierSets[this.random(modifierSets.length)];
    const mouse = this.page.mouse;
    for (const m of modifiers) await this.page.keyboard.down(m);
    try {
      await mouse.move(...this.point());
      await mouse.down();
      const moves = 1 + this.random(4);
      for (let i = 0; i < moves; i++) await mouse.move(...this.point());
      if (loseOnTheWay) await this.lose();
      await mouse.up();
      this.sent += 3 + moves;
    } finally {
      for (const m of modifiers.reverse()) await this.page.keyboard.up(m);
      this.sent += 2 * modifiers.length;
    }
  }

  // The page's focus lost, or the page hidden as another tab comes to the
  // front.
  async lose() {
    this.sent++;
    await this.page.evaluate((hidden) => {
      if (!hidden) {
        window.dispatchEvent(new FocusEvent('blur'));
        return;
      }
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
      delete document.visibilityState;
    }, this.random(2) === 1);
  }

  async key() {
    const modifiers = modifierSets[this.random(modifierSets.length)];
    const key = keys[this.random(keys.length)];
    for (const m of modifiers) await this.page.keyboard.down(m);
    try {
      await this.page.keyboard.press(key);
    } finally {
      for (const m of modifiers.reverse()) await this.page.keyboard.up(m);
      this.sent += 2 + 2 * modifiers.length;
    }
  }

  // The menu opened in the middle of a Shift drag, the drag's button
  // released over it, and Esc.
  async menuInADrag() {
    const { sent } = await menuDuringDrag(this.page, this.box, this.random, this.random(2) === 0 ? 'right' : 'F10');
    this.sent += sent;
  }

  // "#" two, four or six times, 0 to 120 ms apart: the page ends windowed
  // (and stays so), where the rest of the soak's steps are.
  async hashes() {
    const count = 2 * (1 + this.random(3));
    // A finger held still on the screen opens the menu after half a second
    // (a long press), which then takes the keys, "#" among them: a burst
    // that a slow machine stretches over that moment ends elsewhere. With a
    // finger down the burst is left out, its gaps drawn all the same so
    // that the rest of the seeded run stays as it is.
    if (this.fingers.length > 0) {
      for (let i = 1; i < count; i++) this.random(121);
      return;
    }
    await hashBurst(this.page, count, () => this.random(121));
    this.sent += 2 * count;
    const windowed = () => !document.fullscreenElement && !document.getElementById('window').classList.contains('filled');
    await this.page.waitForFunction(windowed, { timeout: 10000 });
    await new Promise((resolve) => setTimeout(resolve, 500));
    assert.equal(await this.page.evaluate(windowed), true, `windowed after ${count} presses of "#" by event ${this.sent}`);
    this.box = await this.view.canvasBox();
  }

  // The window's corner by a few pixels either way; its size stays near
  // the window's, so that the canvas stays where the soak's points are.
  async corner() {
    const corner = await (await this.page.$('#resize')).boundingBox();
    const x = corner.x + corner.width / 2;
    const y = corner.y + corner.height / 2;
    const mouse = this.page.mouse;
    await mouse.move(x, y);
    await mouse.down();
    await mouse.move(x + this.random(21) - 10, y + this.random(11) - 5);
    await mouse.up();
    this.sent += 4;
    this.box = await this.view.canvasBox();
  }

  async step() {
    const kind = this.random(this.touch ? 22 : 14);
    if (kind >= 14) await this.touchStep();
    else if (kind === 12) await this.menuInADrag();
    else if (kind === 13) {
      if (this.random(4) === 0) await this.hashes();
      else await this.mouseDrag(false);
    }
    else if (kind < 5) await this.key();
    else if (kind < 9) await this.mouseDrag(false);
    else if (kind < 10) await this.mouseDrag(true);
    else if (kind < 11) await this.corner();
    else await this.lose();
  }
}

inEachBrowser("a class's soak", (name, browser) => {
  const touch = name === 'chromium';
  it(`${events} random events of a class: nothing held, stuck or scrolled, no error, memory flat`, { timeout: 10 * 60 * 1000 }, async () => {
    const view = await openPage(browser(), undefined, touch ? { touch: true, viewport: [800, 600] } : {});
    try {
      const cdp = name === 'chromium' ? await view.page.createCDPSession() : null;
      const soak = new Soak(view, touch, generator(seed));
      await soak.start();
      let settled = null;
      const started = Date.now();
      for (let step = 0; soak.sent < events; step++) {
        if (settled === null && soak.sent >= warmUp) {
          await view.frames();
          settled = await view.memory(cdp);
        }
        await soak.step();
        if (step % 100 === 0) assert.equal(await view.exitStatus(), null, `the program ended by event ${soak.sent} (seed ${seed})`);
      }
      if (touch) await soak.liftAllFingers();
      console.log(`${name}: ${soak.sent} events in ${((Date.now() - started) / 1000).toFixed(1)} s`);
      await view.frames();
      const end = await view.memory(cdp);
      assert.equal(end.wasm, settled.wasm, 'the WebAssembly memory did not grow');
      if (cdp) assert.ok(end.js - settled.js < heapMarginBytes, `the JavaScript heap grew from ${settled.js} to ${end.js} bytes`);
      assert.deepEqual(view.errors, [], `errors (seed ${seed})`);
      assert.equal(await view.exitStatus(), null);

      // Nothing held: moves with no button, in and beyond the canvas, change nothing.
      const before = await view.picture();
      const box = await view.canvasBox();
      for (let i = 0; i < 20; i++) await view.page.mouse.move(box.x + 10 + 19 * i, box.y + 10 + 9 * i);
      assert.equal(differences(before, await view.picture()).length, 0, 'nothing is held');
      const state = await view.page.evaluate(() => ({
        pressed: document.querySelectorAll('[aria-pressed="true"]').length,
        sideways: document.documentElement.scrollWidth - document.documentElement.clientWidth,
      }));
      assert.deepEqual(state, { pressed: 0, sideways: 0 });

      // From the start again, a drag and a key as on Linux.
      await view.page.click('#start-again');
      await view.page.waitForFunction((w, h) => canvas.width === w && canvas.height === h, { timeout: 10000 }, ...windowSize());
      const steps = [{ drag: ['shift', 120, 90, 175, 130], moves: 20 }, { key: 'a' }];
      let picture;
      if (touch) {
        const at = await view.canvasBox();
        await view.page.touchscreen.touchStart(at.x + 120, at.y + 90);
        for (let i = 1; i <= 20; i++) await view.page.touchscreen.touchMove(at.x + 120 + Math.trunc((55 * i) / 20), at.y + 90 + Math.trunc((40 * i) / 20));
        await view.page.touchscreen.touchEnd();
        picture = await view.key('a');
      } else {
        await view.drag('shift', 120, 90, 175, 130, 20);
        picture = await view.key('a');
      }
      assertLooksLike(picture, await NativeViewer.pictureAt(...windowSize(), steps), `${name} a drag and a key after the soak`);
    } finally {
      await view.close();
    }
  });
}, soakBrowsers);
