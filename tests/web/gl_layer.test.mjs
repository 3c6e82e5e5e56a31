// The page's own GL layer in each browser, counted on the page's real WebGL
// context: a frame that only turns the spheres uploads nothing and draws
// each sphere twice (its caps, its bands) with the one shader program; a
// new tessellation is sent once, and the frame after it sends nothing
// again; WebGL itself reports no error. Where WebGL has no 32-bit indices,
// the bands are drawn in parts, with the very pixels of one draw.
import assert from 'node:assert/strict';
import { it } from 'node:test';
import { inEachBrowser } from './support/browsers.mjs';
import { openPage } from './support/page.mjs';
import { differences } from './support/pictures.mjs';
import { countWebglCalls } from '../../tools/web/webgl_calls.mjs';

// Tessellation keys in one go, as a held key repeats them, with no frame
// drawn between them.
async function pressKeys(view, key, count) {
  await view.page.evaluate(
    (k, n) => {
      for (let i = 0; i < n; i++) window.dispatchEvent(new KeyboardEvent('keydown', { key: k, bubbles: true }));
    },
    key,
    count,
  );
}

// A WebGL without OES_element_index_uint, as a few old devices have.
function withoutUintIndices() {
  const getExtension = WebGLRenderingContext.prototype.getExtension;
  WebGLRenderingContext.prototype.getExtension = function (name) {
    return name === 'OES_element_index_uint' ? null : getExtension.call(this, name);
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

  // 100 x 200: 19,800 quads a sphere, past the 16,384 that 16-bit indices
  // reach. WebKit's driver runs a script only once the page has loaded,
  // after the context is made.
  if (name === 'webkit') return;
  it('without 32-bit indices the bands are drawn in parts, to the same pixels', async () => {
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
    const [whole, parts] = counts;
    assert.equal(whole.drawElements, 2 * whole.frames, `one draw of bands a sphere: ${JSON.stringify(whole)}`);
    assert.equal(parts.drawElements, 4 * parts.frames, `two draws of bands a sphere: ${JSON.stringify(parts)}`);
    assert.equal(differences(pictures[0], pictures[1]).length, 0, 'the same pixels');
  });
});

