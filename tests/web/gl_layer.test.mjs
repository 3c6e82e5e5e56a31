// The page's own GL layer in each browser, counted on the page's real WebGL
// context: a frame that only turns the spheres uploads nothing and draws
// each sphere twice (its caps, its bands) with the one shader program; a
// new tessellation is sent once, and the frame after it sends nothing
// again; WebGL itself reports no error. The bands are drawn in parts from
// one pattern of 16-bit indices, to the same pixels where WebGL has no
// 32-bit indices; WebGL's buffers follow a fine tessellation back down; a
// tessellation WebGL refuses leaves the last one that it could hold.
import assert from 'node:assert/strict';
import { it } from 'node:test';
import { inEachBrowser } from './support/browsers.mjs';
import { openPage } from './support/page.mjs';
import { differences } from './support/pictures.mjs';
import { countWebglBuffers, countWebglCalls } from '../../tools/web/webgl_calls.mjs';

// Tessellation keys in one go, as a held key repeats them, with no frame
// drawn between them: `count` of `key`, then those of each [key, count]
// in `more`.
async function pressKeys(view, key, count, more = []) {
  await view.page.evaluate(
    (presses) => {
      for (const [k, n] of presses)
        for (let i = 0; i < n; i++) window.dispatchEvent(new KeyboardEvent('keydown', { key: k, bubbles: true }));
    },
    [[key, count], ...more],
  );
}

// A WebGL without OES_element_index_uint, as a few old devices have.
function withoutUintIndices() {
  const getExtension = WebGLRenderingContext.prototype.getExtension;
  WebGLRenderingContext.prototype.getExtension = function (name) {
    return name === 'OES_element_index_uint' ? null : getExtension.call(this, name);
  };
}

// A WebGL that refuses buffers past 8 MB, as a small device's may: the
// buffer is not made, and the next getError answers OUT_OF_MEMORY.
function refusingLargeBuffers() {
  const prototype = WebGLRenderingContext.prototype;
  const bufferData = prototype.bufferData;
  const getError = prototype.getError;
  const refused = new WeakSet();
  prototype.bufferData = function (target, data, usage) {
    if ((typeof data === 'number' ? data : data.byteLength) > 8 * 1024 * 1024) {
      refused.add(this);
      return undefined;
    }
    return bufferData.call(this, target, data, usage);
  };
  prototype.getError = function () {
    if (!refused.has(this)) return getError.call(this);
    refused.delete(this);
    return this.OUT_OF_MEMORY;
  };
}

inEachBrowser('the GL layer', (name, browser) => {

  it('a turn uploads nothing and draws two runs a sphere; a new tessellation is sent once', async () => {
    const view = await openPage(browser());
    try {
      await view.firstPicture();
      await view.page.evaluate(countWebglCalls);
      const after = async (key) => {
        await view.key(key);
        return view.page.evaluate(() => window.velmoraWebglCounts());
      };

      for (const key of ['x', 'y', 'z']) {
        const turned = await after(key);
        assert.ok(turned.frames >= 1, `the ${key} key drew a frame`);
        assert.equal(turned.uploads, 0, `no upload after ${key}: ${JSON.stringify(turned)}`);
        assert.equal(turned.draws, 4 * turned.frames, `four draws a frame after ${key}: ${JSON.stringify(turned)}`);
        assert.equal(turned.useProgram + turned.linkProgram, 0);
      }

      const finer = await after('a');
      assert.ok(finer.frames >= 1);
      // The four runs, each in a buffer of its own.
      assert.ok(finer.uploads >= 4, `a new tessellation sent: ${JSON.stringify(finer)}`);
      const turned = await after('x');
      assert.equal(turned.uploads, 0, `no upload after the new tessellation's first frame: ${JSON.stringify(turned)}`);
      assert.equal(turned.draws, 4 * turned.frames);

      assert.equal(await view.page.evaluate(() => Module.ctx.getError()), 0, 'WebGL reports no error');
      assert.deepEqual(view.errors, []);
    } finally {
      await view.close();
    }
  });

  // WebKit's driver runs a script only once the page has loaded, after the
  // context is made.
  if (name === 'webkit') return;

  // The bytes of WebGL's buffers at the start (the four runs of 18 x 36,
  // 137,052 bytes with the index pattern), at 200 x 400 (two sets of bands
  // of 7,641,600 bytes) and back at the start: the bands' buffers are given
  // back; the caps of 200 x 400 (57,600 bytes a sphere) and the index
  // pattern of 16,384 quads (196,608 bytes) are kept for the next time, as
  // is a buffer of a block (65,536 vertices) or less: the keys go in one go.
  it("WebGL's buffers follow a fine tessellation back down", async () => {
    const view = await openPage(browser(), undefined, { beforeThePage: countWebglBuffers });
    try {
      const bytes = () => view.page.evaluate(() => window.velmoraWebglBytes());
      const start = await bytes();
      assert.equal(start.held, 137052, JSON.stringify(start));
      await pressKeys(view, 'a', 200 - 18, [['b', 400 - 36]]);
      await view.picture();
      const fine = await bytes();
      assert.equal(fine.vertices, 2 * 7641600 + 2 * 57600, JSON.stringify(fine));
      assert.equal(fine.indices, 196608, JSON.stringify(fine));
      await pressKeys(view, 'A', 200 - 18, [['B', 400 - 36]]);
      await view.picture();
      const back = await bytes();
      assert.equal(back.vertices, 2 * 58752 + 2 * 57600, JSON.stringify(back));
      assert.equal(back.indices, 196608, JSON.stringify(back));
      // On the way no more than the fine tessellation's and the new buffers
      // at once: the old ones are kept until the frame is over, to be put
      // back where WebGL refuses a new one.
      assert.ok(back.peak <= fine.held + 2 * 58752, `peak ${back.peak} against ${fine.held}`);
      assert.equal(await view.page.evaluate(() => Module.ctx.getError()), 0, 'WebGL reports no error');
      assert.deepEqual(view.errors, []);
    } finally {
      await view.close();
    }
  });

  // At 300 x 600 a sphere's bands are 17.2 MB: refused, the start's
  // tessellation stays, whole, and the page says so; at 100 x 200 (1.9 MB)
  // the picture is the one a WebGL without limits draws, and nothing is said.
  it('a tessellation WebGL refuses leaves the last one it could hold, said', async () => {
    const notice = (view) => view.page.$eval('#notice', (n) => (n.hidden ? '' : n.textContent));
    const view = await openPage(browser(), undefined, { beforeThePage: refusingLargeBuffers });
    let fits;
    try {
      const start = await view.picture();
      assert.equal(await notice(view), '');
      await pressKeys(view, 'a', 300 - 18, [['b', 600 - 36]]);
      const refused = await view.picture();
      assert.equal(differences(refused, start).length, 0, "the start's picture");
      assert.equal(await notice(view), 'There is not enough memory for that many faces here: Velmora shows the finest sphere it could hold.');
      assert.equal(await view.page.$eval('#notice', (n) => n.getAttribute('role')), 'status');
      await pressKeys(view, 'A', 200, [['B', 400]]);
      fits = await view.picture();
      assert.equal(await notice(view), '');
      assert.ok(differences(fits, start).length > 0, 'a new picture');
      assert.equal(await view.page.evaluate(() => Module.ctx.getError()), 0, 'WebGL reports no error');
      assert.deepEqual(view.errors, []);
    } finally {
      await view.close();
    }
    const plain = await openPage(browser());
    try {
      await pressKeys(plain, 'a', 100 - 18, [['b', 200 - 36]]);
      assert.equal(differences(await plain.picture(), fits).length, 0, '100 x 200 as WebGL without limits draws it');
    } finally {
      await plain.close();
    }
  });

  // 100 x 200: 19,800 quads a sphere, past the 16,384 that 16-bit indices
  // reach.
  it('with or without 32-bit indices the bands are drawn in parts, to the same pixels', async () => {
    const pictures = [];
    const counts = [];
    for (const options of [{}, { beforeThePage: withoutUintIndices }]) {
      const view = await openPage(browser(), undefined, options);
      try {
        await pressKeys(view, 'a', 100 - 18);
        await pressKeys(view, 'b', 200 - 36);
        await view.picture();
        await view.page.evaluate(countWebglCalls);
        pictures.push(await view.key('x'));
        counts.push(await view.page.evaluate(() => window.velmoraWebglCounts()));
        assert.equal(await view.page.evaluate(() => Module.ctx.getError()), 0, 'WebGL reports no error');
        assert.deepEqual(view.errors, []);
      } finally {
        await view.close();
      }
    }
    // The index pattern reaches 16,384 quads: two draws of bands a sphere,
    // with the extension or without.
    for (const drawn of counts)
      assert.equal(drawn.drawElements, 4 * drawn.frames, `two draws of bands a sphere: ${JSON.stringify(drawn)}`);
    assert.equal(differences(pictures[0], pictures[1]).length, 0, 'the same pixels');
  });
});

