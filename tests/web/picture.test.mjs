// The page's pictures against the Linux build's, after the same inputs:
// the first picture, the tessellation and letter keys, arrows and page keys
// with and without Alt, the Ctrl presets, and a drag in each mode. The Linux
// build runs on the tests' X server and gives the reference in the same
// run; support/pictures.mjs says which pixels may differ, and why.
import assert from 'node:assert/strict';
import { before, it } from 'node:test';
import { inEachBrowser } from './support/browsers.mjs';
import { NativeViewer } from './support/native.mjs';
import { openPage } from './support/page.mjs';
import { judge, keepPictures } from './support/pictures.mjs';
import { play, sequences } from './support/sequences.mjs';

const references = new Map();

before(async () => {
  for (const sequence of sequences) {
    const native = await NativeViewer.start();
    try {
      references.set(sequence.name, (await play(native, sequence.steps, { still: native.quiet })) ?? native.last);
    } finally {
      await native.end();
    }
  }
});

// The tolerance still tells a wrong picture: the Linux build's own Shift
// drag one pixel short (the fault of Emscripten's GLUT, whose motion came a
// step late) is no match for the full drag.
it('the tolerance tells a drag one pixel short from the full one', async () => {
  const pictures = [];
  for (const x1 of [175, 174]) {
    const native = await NativeViewer.start();
    try {
      pictures.push(await native.drag('shift', 120, 90, x1, 130));
    } finally {
      await native.end();
    }
  }
  const verdict = judge(pictures[1], pictures[0]);
  assert.equal(verdict.ok, false, verdict.report);
});

inEachBrowser('the page', (name, browser) => {

  for (const sequence of sequences) {
    it(`draws the Linux build's picture: ${sequence.name}`, async () => {
      const view = await openPage(browser());
      try {
        const picture = (await play(view, sequence.steps)) ?? (await view.picture());
        const reference = references.get(sequence.name);
        const verdict = judge(picture, reference);
        if (!verdict.ok) {
          const kept = keepPictures(`${name} ${sequence.name}`, { page: picture, linux: reference });
          assert.fail(`${verdict.report}; pictures in ${kept.join(', ')}`);
        }
        assert.deepEqual(view.errors, []);
      } finally {
        await view.close();
      }
    });
  }
});
