// The page as the people it is for meet it: it says what it shows (a few
// words above the picture, a description, the canvas an image with a name),
// axe-core's rules find nothing on a desktop and on a phone, with the menu
// open and after the end, and the menu opens from the keyboard (the
// ContextMenu key, Shift+F10) with the focus in it, Esc giving the focus
// back and Enter or Space choosing "Quitter"; at the end the focus is on
// "Start again" and the notice says that Velmora has ended.
import assert from 'node:assert/strict';
import { it } from 'node:test';
import { axeViolations } from '../../tools/web/axe.mjs';
import { inEachBrowser } from './support/browsers.mjs';
import { openPage } from './support/page.mjs';

async function assertNoViolation(view, where) {
  const violations = await axeViolations(view.page);
  assert.deepEqual(violations, [], `axe-core ${where}: ${JSON.stringify(violations, null, 1)}`);
}

async function menuFacts(view) {
  return view.page.evaluate(() => {
    const menu = document.querySelector('.glut-menu');
    const box = menu.getBoundingClientRect();
    const shown = canvas.getBoundingClientRect();
    return {
      open: !menu.hidden,
      focusOnEntry: document.activeElement === menu.querySelector('[role="menuitem"]'),
      at: [box.left, box.top].map(Math.round),
      canvasCentre: [shown.left + shown.width / 2, shown.top + shown.height / 2].map(Math.round),
    };
  });
}

// The end as the page shows it: the status the tests read, the notice's
// words, and where the focus is.
async function endFacts(view) {
  return view.page.evaluate(() => ({
    status: document.body.getAttribute('data-exit-status'),
    notice: document.getElementById('ended-status').textContent,
    focusOnStartAgain: document.activeElement === document.getElementById('restart'),
  }));
}

async function rightClickOnTheCanvas(view) {
  const box = await view.canvasBox();
  await view.page.mouse.click(box.x + 100, box.y + 50, { button: 'right' });
  await view.page.waitForFunction(() => !document.querySelector('.glut-menu').hidden, { timeout: 10000 });
}

async function endWithEsc(view) {
  await view.page.keyboard.press('Escape');
  assert.equal(await view.waitForExit(), '0');
}

inEachBrowser('the page for a class', (name, browser) => {

  it('says what it shows: a description, a main landmark, a few words above the picture, the canvas a named image, "Quitter" in French', async () => {
    const view = await openPage(browser());
    try {
      const facts = await view.page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        const about = document.getElementById(canvas.getAttribute('aria-describedby'));
        const about_box = about.getBoundingClientRect();
        return {
          description: document.querySelector('meta[name="description"]')?.content ?? '',
          mains: document.querySelectorAll('main').length,
          canvasInMain: Boolean(canvas.closest('main')),
          role: canvas.getAttribute('role'),
          name: canvas.getAttribute('aria-label') ?? '',
          about: about.textContent.replace(/\s+/g, ' '),
          aboutAbove: about_box.bottom <= canvas.getBoundingClientRect().top,
          quitter: [...document.querySelectorAll('.glut-menu [role="menuitem"]')].map((e) => [e.textContent, e.lang]),
        };
      });
      assert.match(facts.description, /smooth.*faceted|faceted.*smooth/);
      assert.equal(facts.mains, 1);
      assert.ok(facts.canvasInMain, 'the picture is in the main landmark');
      assert.equal(facts.role, 'img');
      assert.match(facts.name, /smooth on the left, faceted on the right/);
      assert.match(facts.about, /smooth on the left/);
      assert.match(facts.about, /faceted on the right/);
      assert.match(facts.about, /a and A/);
      assert.ok(facts.aboutAbove, 'the words are above the picture');
      assert.deepEqual(facts.quitter, [['Quitter', 'fr']]);
    } finally {
      await view.close();
    }
  });

  it('axe-core finds nothing on a desktop: at the start, with the menu open, and after the end', async () => {
    const view = await openPage(browser());
    try {
      await assertNoViolation(view, 'at the start');
      await rightClickOnTheCanvas(view);
      await assertNoViolation(view, 'with the menu open');
      await view.page.keyboard.press('Escape');
      await endWithEsc(view);
      await assertNoViolation(view, 'after the end');
      assert.deepEqual(view.errors, []);
    } finally {
      await view.close();
    }
  });

  it("axe-core finds nothing on a phone's screen, with its toggles and key row shown", async (t) => {
    if (name === 'webkit') return t.skip("MiniBrowser's window is no narrower than its toolbar, 447 pixels");
    const touch = name === 'chromium';
    const view = await openPage(browser(), undefined, { viewport: [360, 740], touch, mobile: touch });
    try {
      if (touch) assert.equal(await view.page.$eval('#keys', (e) => getComputedStyle(e).display), 'flex');
      await assertNoViolation(view, 'on a phone');
      await rightClickOnTheCanvas(view);
      await assertNoViolation(view, 'on a phone with the menu open');
      await view.page.keyboard.press('Escape');
      await endWithEsc(view);
      await assertNoViolation(view, 'on a phone after the end');
    } finally {
      await view.close();
    }
  });

  for (const [opener, chooser] of [['ContextMenu', 'Enter'], ['Shift+F10', ' ']]) {
    it(`${opener} opens the menu at the canvas's centre with the focus on its entry; Esc gives the focus back; ${chooser === ' ' ? 'Space' : chooser} chooses "Quitter"`, async (t) => {
      if (opener === 'ContextMenu' && name === 'firefox') return t.skip("Firefox's driver (WebDriver BiDi) has no ContextMenu key");
      const view = await openPage(browser());
      try {
        const open = async () => {
          if (opener === 'ContextMenu') {
            await view.page.keyboard.press('ContextMenu');
          } else {
            await view.page.keyboard.down('Shift');
            await view.page.keyboard.press('F10');
            await view.page.keyboard.up('Shift');
          }
          await view.page.waitForFunction(() => !document.querySelector('.glut-menu').hidden, { timeout: 10000 });
        };
        await open();
        const opened = await menuFacts(view);
        assert.equal(opened.focusOnEntry, true, 'the focus is on "Quitter"');
        assert.deepEqual(opened.at, opened.canvasCentre);

        await view.page.keyboard.press('Escape');
        const closed = await view.page.evaluate(() => ({
          open: !document.querySelector('.glut-menu').hidden,
          focus: document.activeElement === document.body,
          ended: document.body.hasAttribute('data-exit-status'),
        }));
        assert.deepEqual(closed, { open: false, focus: true, ended: false });

        await open();
        await view.page.keyboard.press(chooser);
        assert.equal(await view.waitForExit(), '0');
        assert.deepEqual(await endFacts(view), { status: '0', notice: 'Velmora has ended.', focusOnStartAgain: true });
        assert.deepEqual(view.errors, []);
      } finally {
        await view.close();
      }
    });
  }

  it('an end with a status other than 0 is said to be an error, with the status', async () => {
    const view = await openPage(browser());
    try {
      // The page's own report of the end, as the runtime calls it.
      await view.page.evaluate(() => window.Module.onExit(3));
      assert.deepEqual(await endFacts(view), {
        status: '3', notice: 'Velmora has ended with an error (exit status 3).', focusOnStartAgain: true,
      });
    } finally {
      await view.close();
    }
  });

  it('Esc on the keyboard ends it with the focus on "Start again"', async () => {
    const view = await openPage(browser());
    try {
      await endWithEsc(view);
      assert.deepEqual(await endFacts(view), { status: '0', notice: 'Velmora has ended.', focusOnStartAgain: true });
    } finally {
      await view.close();
    }
  });
});
