// The page as a user has it: opened in a browser, its canvas read back, and
// input sent as a keyboard, a mouse or a finger would send it. Everything
// the page asks for and every error it raises is recorded for the tests.
import { pathToFileURL } from 'node:url';
import { decodePng, isBackground, pixel } from './pictures.mjs';
import { keyNames } from '../../../tools/web/key_names.mjs';

export function pagePath() {
  const path = process.env.VELMORA_PAGE;
  if (!path) throw new Error('VELMORA_PAGE is not set: run the web tests through scripts/web.sh');
  return path;
}

export const pageFileUrl = () => pathToFileURL(pagePath()).href;

// The window's size as it opens, in pixels: the project's fact, which
// scripts/web.sh hands on from the build (VELMORA_WINDOW_SIZE, "400x200").
export function windowSize() {
  const size = /^(\d+)x(\d+)$/.exec(process.env.VELMORA_WINDOW_SIZE ?? '');
  if (!size) throw new Error('VELMORA_WINDOW_SIZE is not set: run the web tests through scripts/web.sh');
  return [Number(size[1]), Number(size[2])];
}

const modifierKeys = { shift: 'Shift', ctrl: 'Control', alt: 'Alt' };

export async function openPage(browser, url = pageFileUrl(), options = {}) {
  const page = await browser.newPage();
  const errors = [];
  const requests = [];
  page.on('pageerror', (error) => errors.push(`uncaught: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(`console: ${message.text().slice(0, 300)}`);
  });
  page.on('request', (request) => requests.push(request.url()));
  // A screen other than the desktop's: touch, a size, a density.
  if (options.touch || options.viewport || options.density) {
    const [width, height] = options.viewport ?? [800, 600];
    await page.setViewport({
      width, height, deviceScaleFactor: options.density ?? 1,
      hasTouch: Boolean(options.touch), isMobile: Boolean(options.mobile),
    });
  }
  if (options.beforeThePage) await page.evaluateOnNewDocument(options.beforeThePage);
  // A page the history goes back to (options.from), and one it goes
  // forward to (options.then), this page in between.
  if (options.from) await page.goto(options.from);
  await page.goto(url);
  if (options.then) {
    await page.goto(options.then);
    // Back by the page's own history: a driver's goBack waits for a load
    // that a page kept by the browser (Firefox's) never fires.
    await page.evaluate(() => history.back());
    await waitForDocument(page, url);
  }
  const view = new PageView(page, errors, requests);
  if (!options.noPicture) await view.firstPicture();
  return view;
}

// The document of `url` loaded, through the navigations on the way to it.
async function waitForDocument(page, url, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    const here = await page.evaluate(() => document.readyState === 'complete' && location.href).catch(() => false);
    if (here === url) return;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`${url} never loaded`);
}

export class PageView {
  constructor(page, errors, requests) {
    this.page = page;
    this.errors = errors;
    this.requests = requests;
  }

  async canvasBox() {
    const box = await (await this.page.$('#canvas')).boundingBox();
    return box;
  }

  // The canvas's drawing buffer and the size it shows, where it and the
  // window's corner are in the viewport, the viewport's size, and how far
  // the page scrolls sideways.
  async canvasFacts() {
    return this.page.evaluate(() => {
      const box = (e) => {
        const r = e.getBoundingClientRect();
        return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
      };
      const shown = canvas.getBoundingClientRect();
      return {
        buffer: [canvas.width, canvas.height],
        shown: [shown.width, shown.height],
        canvas: box(canvas),
        corner: box(document.getElementById('resize')),
        viewport: [document.documentElement.clientWidth, document.documentElement.clientHeight],
        sideways: document.documentElement.scrollWidth - document.documentElement.clientWidth,
      };
    });
  }

  // Device pixels of the canvas's drawing buffer to each CSS pixel it shows:
  // the screen's density.
  async density() {
    return this.page.evaluate(() => canvas.width / canvas.getBoundingClientRect().width);
  }

  // Lets the page draw what it was sent: two animation frames, the first
  // drawing, the second showing it.
  async frames(count = 2) {
    await this.page.evaluate(
      (n) =>
        new Promise((resolve) => {
          const step = (left) => (left === 0 ? resolve() : requestAnimationFrame(() => step(left - 1)));
          step(n);
        }),
      count,
    );
  }

  async picture() {
    await this.frames();
    const canvas = await this.page.$('#canvas');
    return decodePng(Buffer.from(await canvas.screenshot({ type: 'png', encoding: 'binary' })));
  }

  // The first picture: the canvas showing the scene, its corner the background.
  async firstPicture(timeoutMs = 30000) {
    const end = Date.now() + timeoutMs;
    while (Date.now() < end) {
      const picture = await this.picture();
      const centre = pixel(picture, Math.floor(picture.width * 0.73), Math.floor(picture.height / 2));
      if (isBackground(pixel(picture, 0, 0)) && !isBackground(centre)) return picture;
    }
    throw new Error('the page never drew its first picture');
  }

  async hold(modifiers, down) {
    const names = modifiers === 'none' ? [] : modifiers.split(',').map((m) => modifierKeys[m]);
    for (const name of down ? names : names.reverse()) {
      if (down) await this.page.keyboard.down(name);
      else await this.page.keyboard.up(name);
    }
  }

  // A key as the window tool sends it: the modifiers held around it, and
  // Shift as well for a character on its key's shifted level.
  async key(keysym, modifiers = 'none') {
    const key = keyNames[keysym] ?? keysym;
    let held = modifiers;
    if (/^[A-Z#]$/.test(key) && !held.includes('shift')) held = held === 'none' ? 'shift' : `shift,${held}`;
    await this.hold(held, true);
    await this.page.keyboard.press(key);
    await this.hold(held, false);
    return this.picture();
  }

  // A letter key as a keyboard whose layout composes another character of
  // it sends it (a Mac's Option+z is "Ω"): the modifiers held around it, and
  // a keydown and keyup with that character and the letter key's place.
  async composedKey(character, keysym, modifiers = 'none') {
    await this.hold(modifiers, true);
    await this.page.evaluate(
      (key, code, held) => {
        const init = {
          key, code, bubbles: true, cancelable: true,
          shiftKey: held.includes('shift'), ctrlKey: held.includes('ctrl'), altKey: held.includes('alt'),
        };
        document.getElementById('canvas').dispatchEvent(new KeyboardEvent('keydown', init));
        document.getElementById('canvas').dispatchEvent(new KeyboardEvent('keyup', init));
      },
      character, `Key${keysym.toUpperCase()}`, modifiers,
    );
    await this.hold(modifiers, false);
    return this.picture();
  }

  // A left drag in canvas pixels as the window tool makes it: the pointer
  // at the start, the modifiers, the press, `steps` moves, the release.
  // The positions are the window's pixels, the drawing buffer's: on a
  // screen of density 2 the pointer moves half as many CSS pixels.
  async drag(modifiers, x0, y0, x1, y1, steps = 20) {
    const box = await this.canvasBox();
    const density = await this.density();
    const at = (x, y) => [box.x + x / density, box.y + y / density];
    const mouse = this.page.mouse;
    await mouse.move(...at(x0, y0));
    await this.hold(modifiers, true);
    await mouse.down({ button: 'left' });
    for (let i = 1; i <= steps; i++) {
      await mouse.move(...at(x0 + Math.trunc(((x1 - x0) * i) / steps), y0 + Math.trunc(((y1 - y0) * i) / steps)));
    }
    await mouse.up({ button: 'left' });
    await this.hold(modifiers, false);
    return this.picture();
  }

  // The window's corner dragged by the mouse, by (dx, dy) CSS pixels (or as
  // far as the viewport allows), in `moves` moves.
  async dragCorner(dx, dy, moves = 6) {
    const box = await (await this.page.$('#resize')).boundingBox();
    const x = box.x + box.width / 2;
    const y = box.y + box.height / 2;
    const viewport = await this.page.evaluate(() => [innerWidth, innerHeight]);
    dx = Math.max(1 - x, Math.min(viewport[0] - 1 - x, dx));
    dy = Math.max(1 - y, Math.min(viewport[1] - 1 - y, dy));
    await this.page.mouse.move(x, y);
    await this.page.mouse.down();
    for (let i = 1; i <= moves; i++) await this.page.mouse.move(x + Math.round((dx * i) / moves), y + Math.round((dy * i) / moves));
    await this.page.mouse.up();
  }

  // What the page holds: the program's WebAssembly memory, and in Chromium
  // (given its DevTools session) the JavaScript heap after a collection.
  async memory(cdp) {
    const wasm = await this.page.evaluate(() => HEAPU8.length);
    if (!cdp) return { wasm };
    await cdp.send('HeapProfiler.collectGarbage');
    const { usedSize } = await cdp.send('Runtime.getHeapUsage');
    return { wasm, js: usedSize };
  }

  async exitStatus() {
    return this.page.evaluate(() => document.body.getAttribute('data-exit-status'));
  }

  async waitForExit(timeoutMs = 10000) {
    await this.page.waitForFunction(() => document.body.hasAttribute('data-exit-status'), { timeout: timeoutMs });
    return this.exitStatus();
  }

  async close() {
    await this.page.close();
  }
}
