// Careless hands, second round: the menu opened in the middle of a drag
// leaves nothing held; the mouse's back and forward buttons never leave the
// page, whatever came between their press and release; "#" pressed in
// quick bursts toggles once a press; the window's corner dragged far down
// stays on the screen; and a load, a lost context and its restore say
// nothing on the console. Chromium and Firefox (WebKit's input is X's).
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, it } from 'node:test';
import { browserNames, inEachBrowser } from './support/browsers.mjs';
import { openPage, pageFileUrl, windowSize } from './support/page.mjs';
import { differences } from './support/pictures.mjs';
import { generator, hashBurst, menuDuringDrag } from './support/mishaps.mjs';

const mouseBrowsers = browserNames.filter((name) => name === 'chromium' || name === 'firefox');
const seed = Number(process.env.VELMORA_MISHAPS_SEED ?? 20270104);
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Moves with no button held, across the canvas: the picture after them.
async function plainMoves(view) {
  const box = await view.canvasBox();
  for (let i = 0; i < 20; i++) await view.page.mouse.move(box.x + 10 + 19 * i, box.y + 10 + 9 * i);
  return view.picture();
}

async function fullscreenFacts(view) {
  return view.page.evaluate(() => ({
    fullscreen: document.fullscreenElement === document.getElementById('window'),
    filled: document.getElementById('window').classList.contains('filled'),
  }));
}

// Fullscreen or the window, as wanted, once the browser has settled it and
// a second and a half more have changed nothing.
async function settlesAt(view, wanted, what) {
  const [width] = windowSize();
  const reached = (w, windowWidth) =>
    w ? document.fullscreenElement === document.getElementById('window') && canvas.width === innerWidth
      : !document.fullscreenElement && canvas.width === windowWidth;
  await view.page.waitForFunction(reached, { timeout: 10000 }, wanted, width).catch(() => {});
  await pause(1500);
  assert.deepEqual(await fullscreenFacts(view), { fullscreen: wanted, filled: false }, what);
  assert.equal(await view.page.evaluate(reached, wanted, width), true, `${what}: the canvas at its size`);
}

inEachBrowser('mishaps', (name, browser) => {
  it('the menu opened in the middle of a drag, the left button released over it: nothing stays held', async () => {
    const random = generator(seed);
    const view = await openPage(browser());
    try {
      // Firefox's driver has no ContextMenu key.
      const openers = name === 'firefox' ? ['right', 'F10', 'right', 'F10'] : ['right', 'ContextMenu', 'right', 'F10'];
      for (const opener of openers) {
        assert.equal((await menuDuringDrag(view.page, await view.canvasBox(), random, opener)).opened, true, `${opener} opened the menu`);
        assert.equal(await view.page.evaluate(() => document.querySelector('.glut-menu').hidden), true, `${opener}: the menu closed`);
        const before = await view.picture();
        assert.equal(differences(before, await plainMoves(view)).length, 0, `after the menu of ${opener} (seed ${seed}), moves with no button turn nothing`);
      }
      // And the next drag turns as a drag does.
      const before = await view.picture();
      assert.ok(differences(before, await view.drag('shift', 120, 90, 175, 130)).length > 0, 'a Shift drag turns again');
      assert.equal(await view.exitStatus(), null);
      assert.deepEqual(view.errors, []);
    } finally {
      await view.close();
    }
  });

  // Each path in a page of its own, with a page before it in the history
  // and one after it, so that both buttons have somewhere to go.
  let pages;
  before(() => {
    pages = mkdtempSync(join(tmpdir(), 'velmora-history-'));
  });
  after(() => rmSync(pages, { recursive: true, force: true }));
  const elsewhere = (what) => {
    const path = join(pages, `${what}.html`);
    writeFileSync(path, `<!doctype html><title>${what}</title><p>${what}`);
    return pathToFileURL(path).href;
  };
  const paths = {
    'on the canvas': async () => {},
    'closing the menu': async (view, at) => {
      await view.page.mouse.click(...at, { button: 'right' });
    },
    'the focus lost': async (view) => {
      await view.page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
    },
    '"Start again"': async (view) => {
      await view.page.evaluate(() => document.getElementById('start-again').click());
    },
  };
  for (const [path, between] of Object.entries(paths)) {
    it(`the back and forward buttons stay on the page: ${path}`, async () => {
      const view = await openPage(browser(), undefined, { from: elsewhere('before'), then: elsewhere('after') });
      try {
        const box = await view.canvasBox();
        const at = [box.x + 150, box.y + 80];
        for (const button of ['back', 'forward']) {
          await view.page.mouse.move(...at);
          if (path === 'closing the menu') await between(view, at);
          await view.page.mouse.down({ button });
          if (path !== 'closing the menu') await between(view, at);
          await view.page.mouse.up({ button });
          await pause(1000);
          // The document's own address (a driver may miss a move in the history).
          const here = await view.page.evaluate(() => location.href).catch(() => 'elsewhere');
          assert.equal(here, pageFileUrl(), `the ${button} button ${path}`);
          assert.equal(await view.exitStatus(), null);
        }
        assert.deepEqual(view.errors, []);
      } finally {
        await view.close();
      }
    });
  }

  it('"#" in quick bursts: each press toggles once, and the page ends as the count says', async () => {
    const random = generator(seed + 1);
    const view = await openPage(browser());
    try {
      let presses = 0;
      // Three with no pause, then long bursts of 20 to 40, 0 to 120 ms
      // apart, and three with 30 to 90 ms between, as the browser answers.
      const bursts = [[3, () => 0]];
      for (let i = 0; i < 3; i++) bursts.push([20 + random(21), () => random(121)]);
      bursts.push([3, () => 30 + random(61)]);
      for (const [count, gaps] of bursts) {
        await hashBurst(view.page, count, gaps);
        presses += count;
        await settlesAt(view, presses % 2 === 1, `after ${presses} presses of "#" (seed ${seed + 1})`);
      }
      // In step: the next "#" goes the other way.
      await view.page.keyboard.press('#');
      presses++;
      await settlesAt(view, presses % 2 === 1, `one "#" more, ${presses} in all`);
      assert.equal(await view.exitStatus(), null);
      assert.deepEqual(view.errors, []);
    } finally {
      await view.close();
    }
  });

  it("the corner dragged far down below a page's top stays on the screen, and the canvas with it", async () => {
    const view = await openPage(browser(), undefined, { viewport: [1920, 1080] });
    try {
      // The canvas well below the view's top, as below a school's header.
      await view.page.evaluate(() => { document.getElementById('about').style.marginBottom = '200px'; });
      await view.page.waitForFunction(() => canvas.getBoundingClientRect().top > 200, { timeout: 10000 });
      for (const moves of [6, 30]) {
        await view.dragCorner(0, 2000, moves);
        const facts = await view.canvasFacts();
        assert.ok(facts.canvas.height > 600, `the canvas grew to ${facts.canvas.height}`);
        assert.ok(facts.corner.bottom <= facts.viewport[1], `the corner's bottom ${facts.corner.bottom} within the view's ${facts.viewport[1]}`);
        assert.ok(facts.canvas.bottom <= facts.viewport[1], `the canvas's bottom ${facts.canvas.bottom} within the view`);
      }
      assert.deepEqual(view.errors, []);
    } finally {
      await view.close();
    }
  });
}, mouseBrowsers);

// The console of a load, and of a lost context given back (until the page
// has loaded anew), holds no word of WebGL's but the test's own loss: no
// context made only to ask whether WebGL exists, which the browser counts
// and reports lost, and no drawing with another context's objects once it
// is back (keys that come between the restore and a new load slow to come
// ask for frames). Chromium's WebGL warnings are its log's, not the console
// API's.
inEachBrowser('a quiet console', (name, browser) => {
  const watchContexts = () => {
    window.velmoraContexts = new Set();
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
      if (/webgl/.test(type)) window.velmoraContexts.add(this);
      return getContext.call(this, type, ...rest);
    };
    // A new load slow to come: the restore reaches the page no further.
    window.addEventListener('webglcontextrestored', (event) => {
      event.stopImmediatePropagation();
      window.velmoraRestored = true;
    }, true);
  };

  const contexts = (view) => view.page.evaluate(() => [...window.velmoraContexts].map((c) => c.id));
  // Every console message and, in Chromium, every entry of its log.
  const watchConsole = async (view) => {
    const messages = [];
    view.page.on('console', (message) => messages.push(`${message.type()}: ${message.text()}`));
    if (name === 'chromium') {
      const cdp = await view.page.createCDPSession();
      cdp.on('Log.entryAdded', ({ entry }) => messages.push(`${entry.level}: ${entry.text}`));
      await cdp.send('Log.enable');
    }
    return messages;
  };
  // A word of WebGL's, but for the stalls of the tests' own screenshots,
  // which read the picture back.
  const ofWebGL = (m) => /webgl|context|object/i.test(m) && !/GPU stall due to ReadPixels/.test(m);

  it("one WebGL context, the canvas's, and nothing of WebGL on the console as the page loads", async () => {
    const view = await openPage(browser(), undefined, { beforeThePage: watchContexts, noPicture: true });
    const messages = await watchConsole(view);
    try {
      await view.firstPicture();
      await view.page.keyboard.press('a');
      await view.frames();
      assert.deepEqual(await contexts(view), ['canvas'], 'the page asks WebGL of its canvas alone');
      assert.deepEqual(messages.filter(ofWebGL), [], 'nothing of WebGL on the console');
      assert.deepEqual(view.errors, []);
    } finally {
      await view.close();
    }
  });

  it('no WebGL warning through a loss and its restore, before the page has loaded anew', async () => {
    const view = await openPage(browser(), undefined, { beforeThePage: watchContexts, noPicture: true });
    const messages = await watchConsole(view);
    try {
      await view.firstPicture();
      await view.page.evaluate(() => {
        window.velmoraLoseContext = canvas.getContext('webgl').getExtension('WEBGL_lose_context');
        window.velmoraLoseContext.loseContext();
      });
      await view.page.waitForFunction(() => !document.getElementById('notice').hidden, { timeout: 10000 });
      await view.page.keyboard.press('b');
      await view.page.evaluate(() => window.velmoraLoseContext.restoreContext());
      await view.page.waitForFunction(() => window.velmoraRestored === true, { timeout: 10000 });
      for (const key of ['a', 'x', 'B']) await view.page.keyboard.press(key);
      await view.frames(4);
      assert.deepEqual(messages.filter((m) => ofWebGL(m) && !/loseContext/.test(m)), [], 'nothing of WebGL but the loss the test made');
      assert.deepEqual(view.errors, []);
    } finally {
      await view.close();
    }
  });
}, mouseBrowsers);
