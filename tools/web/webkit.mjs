// WebKit, the engine of Safari, as Debian ships it: WebKitGTK's MiniBrowser
// in automation mode, driven through WebKitWebDriver with selenium-webdriver,
// on the X server in DISPLAY. It is given the face of the puppeteer pages
// the other browsers have (what the web tests and the benchmark use of
// them), so that the same tests run in it. Where WebKitWebDriver falls
// short, the page is reached as a user reaches it instead:
//  - input is real X input through the window tool (XTest) to MiniBrowser's
//    window: WebDriver's actions give every button's release as the left
//    one's, and have no touch;
//  - a canvas is cut out of the page's screenshot (an element's screenshot
//    of a WebGL canvas is black);
//  - errors and fetches are read in the page (no console log, no BiDi):
//    listened for from the first look at the loaded page, and read with
//    every script the tests run there;
//  - a script "before the page" runs once it has loaded.
// Once MiniBrowser's window has had a button pressed in it, it keeps the
// pointer: a drag sent to another window reaches MiniBrowser instead. Tests
// make the Linux build's pictures of drags before a WebKit page takes any.
// MiniBrowser runs in an environment of the tests' own (ownEnvironment), the
// same whatever desktop the machine has.
import { spawn } from 'node:child_process';
import { accessSync, constants, mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { homedir, tmpdir } from 'node:os';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { Builder } from 'selenium-webdriver';
import { PNG } from 'pngjs';
import { keyNames } from './key_names.mjs';
import { decodePng } from './png.mjs';
import { windowTool } from './window_tool.mjs';

// MiniBrowser names its window after the page, marked as automated. Each
// page here is given a title of its own once it has loaded, so that the
// window tool finds its window and no other (what the page's title was is
// what title() says).
let pagesOpened = 0;
const windowName = (title) => `[Automation] ${title}`;

// X11 keysyms for the key names of puppeteer's keyboard: keyNames the other
// way round, and the modifier keys.
const keysyms = {
  ...Object.fromEntries(Object.entries(keyNames).map(([keysym, key]) => [key, keysym])),
  Shift: 'Shift_L', Control: 'Control_L', Alt: 'Alt_L',
};
// Characters on their key's shifted level, which X11 gives only with Shift.
const shifted = (key) => /^[A-Z#]$/.test(key);

const buttons = { left: 1, middle: 2, right: 3 };

// Listeners of the page's own, put in once it has loaded: what it raised or
// logged as an error, what it fetched, and the input it has seen, so that a
// test waits for its X input to arrive before it looks.
function installHooks() {
  if (window.__velmora) return;
  const seen = { errors: [], input: 0, move: null, moves: 0, reported: 0, layout: 0 };
  window.__velmora = seen;
  window.addEventListener('error', (event) => seen.errors.push(['pageerror', event.message]));
  window.addEventListener('unhandledrejection', (event) => seen.errors.push(['pageerror', String(event.reason)]));
  const error = console.error.bind(console);
  console.error = (...args) => {
    seen.errors.push(['console', args.join(' ')]);
    error(...args);
  };
  for (const type of ['keydown', 'keyup', 'mousedown', 'mouseup', 'wheel']) {
    window.addEventListener(type, () => seen.input++, true);
  }
  window.addEventListener(
    'mousemove',
    (event) => {
      seen.move = [event.clientX, event.clientY];
      seen.moves++;
    },
    true,
  );
  // The viewport may move in the browser's window (fullscreen hides its bar).
  window.addEventListener('resize', () => seen.layout++);
  document.addEventListener('fullscreenchange', () => seen.layout++);
}

// Runs `body` (a function's source) with `args` in the page, and with it
// returns what the page has raised and fetched since the last time.
function script(body) {
  return `
    (${installHooks})();
    const seen = window.__velmora;
    const result = (${body}).apply(null, arguments);
    return Promise.resolve(result).then((value) => {
      const errors = seen.errors.splice(0);
      const fetched = performance.getEntriesByType('resource').map((entry) => entry.name);
      const fresh = fetched.slice(seen.reported);
      seen.reported = fetched.length;
      return { value: value === undefined ? null : value, errors, fetched: fresh };
    });`;
}

async function freePort() {
  const server = createServer();
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

function miniBrowser() {
  const path = process.env.VELMORA_MINIBROWSER;
  if (path) return path;
  // WebKitGTK 4.1's (Debian 12 and 13), or 6.0's (testing).
  for (const dir of ['/usr/lib/x86_64-linux-gnu', '/usr/lib/aarch64-linux-gnu']) {
    for (const webkit of ['webkit2gtk-4.1', 'webkitgtk-6.0']) {
      const candidate = `${dir}/${webkit}/MiniBrowser`;
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  throw new Error('MiniBrowser is not installed (Debian: webkit2gtk-driver, or webkitgtk-webdriver); or set VELMORA_MINIBROWSER');
}

// What MiniBrowser is started with (through WebKitWebDriver, which hands
// its environment on): the machine's environment less whatever a desktop
// sets or installs for GTK and GLib, which would otherwise reach its window
// and its input. KDE Plasma's packages, for one, bring a GTK module of
// their own and Breeze; a desktop session brings its session bus (with
// portals, an accessibility bus, an input method), its scale, Wayland. Here:
// GTK's own Adwaita theme and no modules on the X server in DISPLAY, GTK's
// own input method, no portals, no accessibility bridge, no session bus (an
// address with nothing listening, so that none is launched on the X server
// either), settings in memory, and XDG folders in `home` (the run's own,
// emptied by close()) with the system's data in /usr/share only. Fonts stay
// the machine's: the page is shown in what its users have.
function ownEnvironment(home, binary, extra) {
  const env = {};
  const desktops = /^(GTK|GDK|GIO|GSETTINGS|XDG|DBUS|AT_SPI|XCURSOR|WAYLAND)_|^(NO_AT_BRIDGE|WAYLAND_DISPLAY)$/;
  for (const [name, value] of Object.entries(process.env)) {
    if (!desktops.test(name)) env[name] = value;
  }
  const folder = (name) => {
    const path = join(home, name);
    mkdirSync(path, { recursive: true, mode: 0o700 });
    return path;
  };
  Object.assign(env, {
    GDK_BACKEND: 'x11',
    GDK_SCALE: '1',
    GTK_THEME: 'Adwaita',
    GTK_MODULES: '',
    GTK3_MODULES: '',
    GTK_IM_MODULE: 'gtk-im-context-simple',
    GTK_USE_PORTAL: '0',
    NO_AT_BRIDGE: '1',
    GTK_A11Y: 'none',
    GSETTINGS_BACKEND: 'memory',
    GIO_USE_VFS: 'local',
    DBUS_SESSION_BUS_ADDRESS: `unix:path=${join(home, 'no-session-bus')}`,
    XCURSOR_THEME: 'Adwaita',
    XCURSOR_SIZE: '24',
    XDG_CONFIG_HOME: folder('config'),
    XDG_CONFIG_DIRS: folder('config-dirs'),
    XDG_DATA_HOME: folder('data'),
    XDG_DATA_DIRS: '/usr/share',
    XDG_CACHE_HOME: folder('cache'),
    XDG_STATE_HOME: folder('state'),
    XDG_RUNTIME_DIR: folder('runtime'),
  });
  // Mesa's shader cache stays where it is for the machine's programs: a
  // cache only, which MiniBrowser's processes may still write once the
  // driver has ended, after `home` is gone.
  env.MESA_SHADER_CACHE_DIR ??= process.env.XDG_CACHE_HOME || join(homedir(), '.cache');
  // GTK 4's (WebKitGTK 6.0's MiniBrowser) portals are turned off by GDK_DEBUG.
  if (binary.includes('webkitgtk-6.0')) env.GDK_DEBUG = 'no-portals';
  return { ...env, ...extra };
}

// WebKitWebDriver on a port of its own, and a browser-like object whose
// newPage() is a MiniBrowser session of its own. `options.env`: what the
// tests set on top of MiniBrowser's own environment (GDK_SCALE).
export async function launchWebKit(options = {}) {
  const port = await freePort();
  const binary = miniBrowser();
  const home = mkdtempSync(join(tmpdir(), 'velmora-minibrowser-'));
  const driverProcess = spawn(process.env.VELMORA_WEBKIT_DRIVER ?? 'WebKitWebDriver', [`--port=${port}`], {
    stdio: 'ignore',
    env: ownEnvironment(home, binary, options.env ?? {}),
  });
  const ended = new Promise((resolve) => driverProcess.on('exit', resolve));
  // MiniBrowser's processes may still be writing in `home` for a moment
  // after the driver has ended: tried again for a while, and left to the
  // system's temporary files if they go on.
  const removeHome = () => {
    try {
      rmSync(home, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
    } catch {
      // still in use
    }
  };
  // The driver ends its browsers' sessions as it ends; it must not outlive
  // the tests, or its windows would stay on the X server.
  const stop = () => {
    driverProcess.kill();
    removeHome();
  };
  process.on('exit', stop);
  const url = `http://127.0.0.1:${port}`;
  const end = Date.now() + 20000;
  for (;;) {
    try {
      const response = await fetch(`${url}/status`);
      if (response.ok) break;
    } catch {
      // not listening yet
    }
    if (Date.now() > end) throw new Error('WebKitWebDriver did not start');
    await sleep(100);
  }
  const pages = new Set();
  return {
    async newPage() {
      const driver = await new Builder()
        .usingServer(url)
        .withCapabilities({
          browserName: 'MiniBrowser',
          'webkitgtk:browserOptions': { binary, args: ['--automation', ...(options.args ?? [])] },
        })
        .build();
      const page = new WebKitPage(driver, () => pages.delete(page));
      pages.add(page);
      return page;
    },
    async close() {
      for (const page of [...pages]) await page.close();
      process.off('exit', stop);
      driverProcess.kill();
      await Promise.race([ended, sleep(5000)]);
      removeHome();
    },
  };
}

export class WebKitPage {
  constructor(driver, forget) {
    this.driver = driver;
    this.forget = forget;
    this.listeners = { pageerror: [], console: [], request: [] };
    this.afterLoad = [];
    this.pageTitle = null;      // the page's own title
    this.windowTitle = null;    // the title this test gives it, for its window
    this.pointer = null;        // the pointer's last place, in viewport CSS pixels
    this.offset = null;         // the viewport's corner in MiniBrowser's window, and its density
    this.held = new Set();      // keys held down
    this.inputs = Promise.resolve(); // the input being sent: one at a time, in order
    this.keyboard = {
      down: (key) => this.inOrder(() => this.keyDown(key)),
      up: (key) => this.inOrder(() => this.keyUp(key)),
      press: (key) =>
        this.inOrder(async () => {
          await this.keyDown(key);
          await this.keyUp(key);
        }),
    };
    this.mouse = {
      move: (x, y) => this.inOrder(() => this.move(x, y)),
      down: ({ button = 'left' } = {}) => this.inOrder(() => this.button(buttons[button], 'down')),
      up: ({ button = 'left' } = {}) => this.inOrder(() => this.button(buttons[button], 'up')),
      click: (x, y, { button = 'left' } = {}) =>
        this.inOrder(async () => {
          await this.move(x, y);
          await this.button(buttons[button], 'down');
          await this.button(buttons[button], 'up');
        }),
      wheel: ({ deltaY = 0 } = {}) =>
        this.inOrder(async () => {
          const button = deltaY < 0 ? 4 : 5;
          await this.button(button, 'down');
          await this.button(button, 'up');
        }),
    };
  }

  // Inputs sent together (Promise.all) go to the X server one after the
  // other, as a user's would: each is seen by the page before the next.
  inOrder(send) {
    const sent = this.inputs.then(send);
    this.inputs = sent.catch(() => {});
    return sent;
  }

  on(event, listener) {
    this.listeners[event]?.push(listener);
  }

  async evaluateOnNewDocument(fn) {
    this.afterLoad.push(fn);
  }

  async setViewport({ width, height }) {
    // The window's size less the page's gives the browser's own parts.
    const rect = await this.driver.manage().window().getRect();
    const inner = (await this.run('() => [innerWidth, innerHeight]')) ?? [rect.width, rect.height];
    await this.driver.manage().window().setRect({
      width: width + rect.width - inner[0],
      height: height + rect.height - inner[1],
    });
    this.offset = null;
  }

  // A script in the page: what it returns, with the page's errors and
  // fetches since the last one passed to the listeners.
  async run(body, ...args) {
    // A script the driver never answers fails the test rather than the run.
    let timer;
    const unanswered = new Promise((_, reject) => {
      timer = setTimeout(() => reject(new Error('WebKitWebDriver never answered a script')), 60000);
    });
    const reply = await Promise.race([this.driver.executeScript(script(body), ...args), unanswered]).finally(() =>
      clearTimeout(timer),
    );
    if (!reply) return null;
    for (const [kind, text] of reply.errors) {
      if (kind === 'pageerror') for (const listener of this.listeners.pageerror) listener(new Error(text));
      else for (const listener of this.listeners.console) listener({ type: () => 'error', text: () => text });
    }
    for (const fetched of reply.fetched) {
      for (const listener of this.listeners.request) listener({ url: () => fetched });
    }
    return reply.value;
  }

  async evaluate(fn, ...args) {
    return this.run(fn.toString(), ...args);
  }

  async waitForFunction(fn, { timeout = 30000 } = {}, ...args) {
    const end = Date.now() + timeout;
    for (;;) {
      if (await this.evaluate(fn, ...args)) return;
      if (Date.now() > end) throw new Error(`Waiting failed: ${timeout}ms exceeded`);
      await sleep(50);
    }
  }

  async loaded() {
    await this.waitForFunction(() => document.readyState === 'complete', { timeout: 30000 });
    this.pageTitle = await this.driver.getTitle();
    this.windowTitle = `${this.pageTitle} (test page ${process.pid}-${++pagesOpened})`;
    await this.evaluate((title) => (document.title = title), this.windowTitle);
    await this.tool('wait', windowName(this.windowTitle), '20');
    for (const fn of this.afterLoad) await this.evaluate(fn);
    this.offset = null;
  }

  async goto(url) {
    for (const listener of this.listeners.request) listener({ url: () => url });
    await this.driver.get(url);
    await this.loaded();
  }

  // The page loaded again after an input that navigates (the click on
  // "Start again"): once that input is sent, the window's title is watched,
  // which the driver reads without running anything in the page (a script
  // in flight as the page unloads may never be answered), until it is no
  // longer the title this test gave the old page.
  async waitForNavigation() {
    await sleep(0);
    await this.inputs;
    const end = Date.now() + 30000;
    while ((await this.driver.getTitle()) === this.windowTitle) {
      if (Date.now() > end) throw new Error('the page was never loaded again');
      await sleep(50);
    }
    await this.loaded();
  }

  async title() {
    return this.pageTitle;
  }

  async tool(...args) {
    return windowTool(...args);
  }

  // Where the viewport lies in MiniBrowser's window, in the window's pixels
  // (the screen's: devicePixelRatio of them to a CSS pixel), found from the
  // page itself whatever the window's toolbar and decorations: the pointer
  // put at a place of the window, where the page saw it giving the corner,
  // and a second place, the viewport's middle, seen where that says (the
  // viewport may still be settling, as it does going fullscreen). Only a
  // move the page saw after the pointer was put counts. Something of
  // MiniBrowser's own over the page takes the pointer from it: going
  // fullscreen, its notice "... is now full screen" lies over the middle for
  // two seconds, as tall as the machine's font makes it. The places are
  // then others, away from the middle, until one is seen.
  async viewportOffset() {
    const [width, height, density, layout] = await this.evaluate(() => [innerWidth, innerHeight, devicePixelRatio, window.__velmora.layout]);
    if (this.offset && layout === this.layout) return this.offset;
    const name = windowName(this.windowTitle);
    // The CSS pixel the page saw the pointer in once it was put at window
    // pixel (x, y), or null where the page saw no move in time.
    const seenAt = async (x, y) => {
      const before = await this.evaluate(() => window.__velmora.moves);
      await this.tool('move', name, String(x), String(y));
      const end = Date.now() + 1500;
      while (Date.now() < end) {
        await sleep(20);
        const [moves, move] = await this.evaluate(() => [window.__velmora.moves, window.__velmora.move]);
        if (moves > before) return move;
      }
      return null;
    };
    // Places of the viewport in CSS pixels, at fractions of its size: the
    // middle first, then the middles of its quarters.
    const places = [[0.5, 0.5], [0.25, 0.25], [0.75, 0.75], [0.75, 0.25], [0.25, 0.75]];
    const at = ([fx, fy], nudge = 0) => [Math.round(width * fx) + nudge, Math.round(height * fy) + nudge];
    const end = Date.now() + 20000;
    for (let attempt = 0; Date.now() < end; attempt++) {
      // The probe: a place of a quarter taken as the window's (its corner
      // not yet known), off the places checked below.
      const probe = at(places[1 + (attempt % 4)], 7 + (attempt % 5)).map((v) => v * density);
      const first = await seenAt(...probe);
      if (!first) continue;
      const offset = [probe[0] - first[0] * density, probe[1] - first[1] * density, density];
      for (const place of [places[0], places[1 + ((attempt + 2) % 4)]]) {
        const target = at(place);
        const check = await seenAt(offset[0] + target[0] * density, offset[1] + target[1] * density);
        if (!check) continue;
        if (check[0] !== target[0] || check[1] !== target[1]) break;
        this.offset = offset;
        this.layout = layout;
        this.pointer = target;
        return offset;
      }
    }
    throw new Error("the page never saw the pointer where it was put in MiniBrowser's window");
  }

  // Waits until the page has seen `count` more discrete inputs than
  // `before`. An input that unloads the page (a click on "Start again") is
  // left for what comes next to see.
  async inputSeen(before, count) {
    const end = Date.now() + 5000;
    while (Date.now() < end) {
      try {
        if ((await this.evaluate(() => window.__velmora.input)) >= before + count) return;
      } catch {
        return;
      }
      await sleep(20);
    }
  }

  async inputCount() {
    return this.evaluate(() => window.__velmora.input);
  }

  // The pointer to (x, y) in CSS pixels of the viewport; the page sees the
  // CSS pixel it lands in.
  async move(x, y) {
    const [ox, oy, density] = await this.viewportOffset();
    const at = [Math.round(ox + x * density), Math.round(oy + y * density)];
    await this.tool('move', windowName(this.windowTitle), String(at[0]), String(at[1]));
    this.pointer = [x, y];
    const seen = [Math.floor((at[0] - ox) / density), Math.floor((at[1] - oy) / density)];
    const end = Date.now() + 5000;
    while (Date.now() < end) {
      const move = await this.evaluate(() => window.__velmora.move);
      if (move && move[0] === seen[0] && move[1] === seen[1]) return;
      await sleep(20);
    }
  }

  // Keys go where the pointer is: back into the page first if something
  // else (the Linux build's window tool) has moved it.
  async pointerHome() {
    await this.viewportOffset();
    await this.move(...this.pointer);
  }

  // A button pressed or released; `seen: false` for a release that may
  // unload the page, which is then not asked whether it saw it.
  async button(number, state, { seen = true } = {}) {
    await this.pointerHome();
    const before = await this.inputCount();
    await this.tool('button', windowName(this.windowTitle), String(number), state);
    if (seen) await this.inputSeen(before, 1);
  }

  async keyDown(key) {
    await this.pointerHome();
    const name = windowName(this.windowTitle);
    const before = await this.inputCount();
    let events = 1;
    if (shifted(key) && !this.held.has('Shift')) {
      await this.tool('keydown', name, 'Shift_L');
      events++;
    }
    await this.tool('keydown', name, keysyms[key] ?? key);
    this.held.add(key);
    await this.inputSeen(before, events);
  }

  async keyUp(key) {
    const name = windowName(this.windowTitle);
    const before = await this.inputCount();
    let events = 1;
    await this.tool('keyup', name, keysyms[key] ?? key);
    if (shifted(key) && !this.held.has('Shift')) {
      await this.tool('keyup', name, 'Shift_L');
      events++;
    }
    this.held.delete(key);
    await this.inputSeen(before, events);
  }

  // A click on an element, which may take the page elsewhere.
  click(selector) {
    return this.inOrder(async () => {
      const box = await this.boxOf(selector);
      await this.move(box.x + box.width / 2, box.y + box.height / 2);
      await this.button(1, 'down');
      await this.button(1, 'up', { seen: false });
    });
  }

  async boxOf(selector) {
    return this.evaluate((s) => {
      const element = document.querySelector(s);
      if (!element) return null;
      const r = element.getBoundingClientRect();
      return { x: r.left, y: r.top, width: r.width, height: r.height };
    }, selector);
  }

  // An element, for its box and its screenshot.
  async $(selector) {
    if (!(await this.boxOf(selector))) return null;
    return {
      boundingBox: () => this.boxOf(selector),
      screenshot: () => this.cutOut(selector),
    };
  }

  // The element's pixels, cut out of the page's screenshot at the screen's
  // density, as a PNG in a Buffer.
  async cutOut(selector) {
    const [box, density] = await Promise.all([this.boxOf(selector), this.evaluate(() => devicePixelRatio)]);
    const shot = decodePng(Buffer.from(await this.driver.takeScreenshot(), 'base64'));
    const x0 = Math.round(box.x * density);
    const y0 = Math.round(box.y * density);
    const width = Math.round(box.width * density);
    const height = Math.round(box.height * density);
    const png = new PNG({ width, height });
    for (let y = 0; y < height; y++) {
      const from = ((y0 + y) * shot.width + x0) * 4;
      shot.rgba.copy(png.data, y * width * 4, from, from + width * 4);
    }
    return PNG.sync.write(png);
  }

  async close() {
    this.forget();
    try {
      await Promise.race([this.driver.quit(), sleep(20000)]);
    } catch {
      // already gone
    }
  }
}
