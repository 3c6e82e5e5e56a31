// The page as a file to hand on: opened from disk and from a static web
// space, it is titled "Velmora", shows the 400 x 200 picture with the
// controls below it, asks for nothing but itself, says so in its
// Content-Security-Policy, raises no error, and on Esc says that Velmora has
// ended and offers to start again.
import assert from 'node:assert/strict';
import { before, it } from 'node:test';
import { inEachBrowser } from './support/browsers.mjs';
import { NativeViewer } from './support/native.mjs';
import { openPage, pageFileUrl, windowSize } from './support/page.mjs';
import { judge } from './support/pictures.mjs';
import { readmeControls } from './support/readme_controls.mjs';
import { serveThePage } from './support/server.mjs';

let firstReference;

before(async () => {
  const native = await NativeViewer.start();
  firstReference = native.last;
  await native.end();
});

function assertTheFirstPicture(picture) {
  const verdict = judge(picture, firstReference);
  assert.ok(verdict.ok, verdict.report);
}

inEachBrowser('the page', (name, browser) => {

  it('opened from disk: the title, the picture, the controls and nothing fetched', async () => {
    const view = await openPage(browser(), pageFileUrl());
    try {
      assert.equal(await view.page.title(), 'Velmora');
      assertTheFirstPicture(await view.picture());
      const facts = await view.page.evaluate(() => ({
        canvas: [canvas.width, canvas.height, canvas.clientWidth, canvas.clientHeight],
        controls: [...document.querySelectorAll('#controls tbody tr')].map((row) =>
          [...row.cells].map((cell) => cell.textContent)),
        controlsShown: document.getElementById('controls').open,
        policy: document.querySelector('meta[http-equiv="Content-Security-Policy"]').content,
        scripts: [...document.scripts].filter((s) => s.src).length,
        links: [...document.querySelectorAll('link[href]')].map((l) => l.href.slice(0, 5)),
      }));
      assert.deepEqual(facts.canvas, [...windowSize(), ...windowSize()]);
      // Every control of the README's table, in its words and order.
      assert.deepEqual(facts.controls, readmeControls());
      assert.ok(facts.controls.length >= 20, 'the README names the controls');
      assert.ok(facts.controlsShown, 'the controls are shown');
      assert.match(facts.policy, /default-src 'none'/);
      assert.doesNotMatch(facts.policy, /unsafe-inline|https?:|\*/);
      assert.equal(facts.scripts, 0, 'no script from elsewhere');
      assert.deepEqual(facts.links, ['data:'], 'the icon is inside the page');
      const elsewhere = view.requests.filter((url) => url !== pageFileUrl() && !url.startsWith('data:'));
      assert.deepEqual(elsewhere, []);
      assert.deepEqual(view.errors, []);
    } finally {
      await view.close();
    }
  });

  it('served from a web space on 127.0.0.1: the one request is the page', async () => {
    const server = await serveThePage();
    try {
      const view = await openPage(browser(), server.url);
      try {
        assertTheFirstPicture(await view.picture());
        await view.key('a');
        assert.deepEqual(server.requests, ['GET /velmora.html']);
        assert.deepEqual(view.requests.filter((url) => !url.startsWith('data:')), [server.url]);
        assert.deepEqual(view.errors, []);
      } finally {
        await view.close();
      }
    } finally {
      await server.close();
    }
  });

  it('Esc ends the program with status 0, said on the page, and it starts again', async () => {
    const view = await openPage(browser());
    try {
      await view.page.keyboard.press('Escape');
      assert.equal(await view.waitForExit(), '0');
      const ended = await view.page.evaluate(() => ({
        text: document.getElementById('ended-status').textContent,
        shown: !document.getElementById('ended').hidden,
      }));
      assert.deepEqual(ended, { text: 'Velmora has ended.', shown: true });
      // Ended means ended: keys change nothing any more.
      const before = await view.picture();
      await view.page.keyboard.press('a');
      assert.ok(judge(await view.picture(), before).ok);
      await Promise.all([view.page.waitForNavigation(), view.page.click('#restart')]);
      assertTheFirstPicture(await view.firstPicture());
      assert.equal(await view.exitStatus(), null);
      assert.deepEqual(view.errors, []);
    } finally {
      await view.close();
    }
  });

  it('Esc ends the program whatever modifiers are held', async () => {
    for (const modifiers of ['shift', 'ctrl', 'alt', 'shift,ctrl,alt']) {
      const view = await openPage(browser());
      try {
        await view.hold(modifiers, true);
        await view.page.keyboard.press('Escape');
        await view.hold(modifiers, false);
        assert.equal(await view.waitForExit(), '0', modifiers);
        assert.deepEqual(view.errors, []);
      } finally {
        await view.close();
      }
    }
  });
});
