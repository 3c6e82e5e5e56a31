// What careless hands do to the page, as steps that the tests of those
// mishaps and the class's soak share: the menu opened in the middle of a
// drag, and "#" pressed in quick bursts; and the seeded numbers that choose
// where and how quickly.

// A seeded stream of whole numbers: random(n) gives one of 0 .. n - 1.
export function generator(start) {
  let state = start >>> 0;
  return (n) => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return state % n;
  };
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A point of the canvas (CSS pixels of the viewport), two pixels in from its edges.
export function pointIn(box, random) {
  return [box.x + 2 + random(Math.floor(box.width) - 4), box.y + 2 + random(Math.floor(box.height) - 4)];
}

// A Shift drag on the canvas that the menu interrupts: opened by the right
// button (pressed and released where the pointer is), by the ContextMenu
// key or by F10 (with the drag's Shift); the left button then released over
// the menu's entry, and Esc, which closes it. Whether the menu opened (a
// menu that did not is no place for Esc, which would end the program: the
// button is released where it is); and the number of events sent.
export async function menuDuringDrag(page, box, random, opener) {
  const mouse = page.mouse;
  await page.keyboard.down('Shift');
  await mouse.move(...pointIn(box, random));
  await mouse.down();
  const moves = 1 + random(4);
  for (let i = 0; i < moves; i++) await mouse.move(...pointIn(box, random));
  if (opener === 'right') {
    await mouse.down({ button: 'right' });
    await mouse.up({ button: 'right' });
  } else {
    await page.keyboard.press(opener);
  }
  const entry = await page.$('.glut-menu:not([hidden]) [role="menuitem"]');
  const at = entry ? await entry.boundingBox() : null;
  if (at) await mouse.move(at.x + 4 + random(Math.max(1, Math.floor(at.width) - 8)), at.y + at.height / 2, { steps: 2 });
  await mouse.up();
  if (at) await page.keyboard.press('Escape');
  await page.keyboard.up('Shift');
  return { opened: Boolean(at), sent: 9 + moves };
}

// `count` presses of "#", each `gaps(i)` milliseconds after the last (0:
// sent before the browser has answered the one before).
export async function hashBurst(page, count, gaps) {
  const sent = [];
  for (let i = 0; i < count; i++) {
    const gap = i === 0 ? 0 : gaps(i);
    if (gap > 0) await Promise.all(sent.splice(0)).then(() => pause(gap));
    sent.push(page.keyboard.press('#'));
  }
  await Promise.all(sent);
}
