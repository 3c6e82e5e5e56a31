// The right button's menu, an element of the page: one entry, "Quitter",
// opened at the pointer; Esc or a press elsewhere closes it and reaches the
// program no further, as freeglut's menu does; choosing the entry ends the
// program with status 0.
import assert from 'node:assert/strict';
import { it } from 'node:test';
import { inEachBrowser } from './support/browsers.mjs';
import { openPage } from './support/page.mjs';
import { judge } from './support/pictures.mjs';

async function menuState(view) {
  return view.page.evaluate(() => {
    const menus = [...document.querySelectorAll('.glut-menu')];
    const menu = menus[0];
    const box = menu.getBoundingClientRect();
    return {
      menus: menus.length,
      open: !menu.hidden,
      entries: [...menu.querySelectorAll('[role="menuitem"]')].map((e) => e.textContent),
      at: [Math.round(box.left), Math.round(box.top)],
    };
  });
}

inEachBrowser('the menu', (name, browser) => {

  it('opens at the pointer with the one entry "Quitter"; Esc and a press elsewhere close it', async () => {
    const view = await openPage(browser());
    try {
      const box = await view.canvasBox();
      const first = await view.picture();
      const at = [Math.round(box.x + 300), Math.round(box.y + 60)];
      await view.page.mouse.click(at[0], at[1], { button: 'right' });
      assert.deepEqual(await menuState(view), { menus: 1, open: true, entries: ['Quitter'], at });

      // Esc closes the menu and does not end the program.
      await view.page.keyboard.press('Escape');
      assert.equal((await menuState(view)).open, false);
      assert.equal(await view.exitStatus(), null);

      // A press elsewhere closes it too, and the program does not see it:
      // a Shift drag started by closing the menu turns nothing.
      await view.page.mouse.click(at[0], at[1], { button: 'right' });
      assert.equal((await menuState(view)).open, true);
      await view.drag('shift', 100, 100, 150, 130);
      assert.equal((await menuState(view)).open, false);
      assert.ok(judge(await view.picture(), first).ok, 'the press that closed the menu started no drag');

      // The menu's button does not reach the program as a mouse button.
      assert.equal(await view.exitStatus(), null);
      assert.deepEqual(view.errors, []);
    } finally {
      await view.close();
    }
  });

  it('"Quitter" ends the program with status 0, chosen by a click or by releasing the button on it', async () => {
    for (const how of ['click', 'release']) {
      const view = await openPage(browser());
      try {
        const box = await view.canvasBox();
        const mouse = view.page.mouse;
        await mouse.move(box.x + 200, box.y + 100);
        await mouse.down({ button: 'right' });
        const entry = await (await view.page.$('.glut-menu [role="menuitem"]')).boundingBox();
        if (how === 'click') {
          await mouse.up({ button: 'right' });
          assert.equal((await menuState(view)).open, true, 'the menu stays open after the press that opened it');
          await mouse.click(entry.x + entry.width / 2, entry.y + entry.height / 2);
        } else {
          await mouse.move(entry.x + entry.width / 2, entry.y + entry.height / 2, { steps: 3 });
          await mouse.up({ button: 'right' });
        }
        assert.equal(await view.waitForExit(), '0', how);
        assert.equal((await menuState(view)).open, false);
        assert.deepEqual(view.errors, []);
      } finally {
        await view.close();
      }
    }
  });
});
