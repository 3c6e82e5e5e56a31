// A canvas asked for more pixels than WebGL's drawing buffer holds (a
// screen of density 3 at 3840 by 2160 with the window at its largest asks
// for 11,424 by 6,384): the buffer is then the largest of the canvas's shape
// that WebGL gives, and the picture in it is the Linux build's at that size,
// whole and round. WebGL's limit is emulated, as small as the tests' screen
// allows: the canvas's width and height are held to a cap where they are
// set (they read back as asked, as a browser's do), so that WebGL's
// drawingBufferWidth and Height are the cap's; the buffer is kept after
// each frame, so that the test reads it whole.
import assert from 'node:assert/strict';
import { it } from 'node:test';
import { browserNames, inEachBrowser } from './support/browsers.mjs';
import { NativeViewer } from './support/native.mjs';
import { openPage } from './support/page.mjs';
import { assertLooksLike, decodePng } from './support/pictures.mjs';

const capBrowsers = browserNames.filter((name) => name === 'chromium' || name === 'firefox');

function capBuffers(cap) {
  const sides = { width: cap[0], height: cap[1] };
  for (const [side, largest] of Object.entries(sides)) {
    const real = Object.getOwnPropertyDescriptor(HTMLCanvasElement.prototype, side);
    const asked = `velmoraAsked_${side}`;
    Object.defineProperty(HTMLCanvasElement.prototype, side, {
      configurable: true,
      get() { return this[asked] ?? real.get.call(this); },
      set(value) {
        this[asked] = value;
        real.set.call(this, Math.min(value, largest));
      },
    });
  }
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, attributes) {
    return getContext.call(this, type, { ...attributes, preserveDrawingBuffer: true });
  };
}

// The screens: a density, WebGL's cap, and the window's corner dragged by
// (dx, dy) CSS pixels or left; the buffer that follows.
const screens = [
  { what: 'a density of 1, the window as it opens', density: 1, cap: [300, 300], corner: null, buffer: [300, 150] },
  { what: 'a density of 3, the window as it opens', density: 3, cap: [1000, 1000], corner: null, buffer: [1000, 500] },
  { what: 'a density of 2, the window 600 by 500', density: 2, cap: [1600, 600], corner: [200, 300], buffer: [720, 600] },
];

inEachBrowser('past WebGL\'s largest buffer', (name, browser) => {
  for (const screen of screens) {
    it(`${screen.what}, WebGL's buffer at most ${screen.cap.join(' x ')}: the picture whole and round at ${screen.buffer.join(' x ')}`, async (t) => {
      if (name === 'firefox' && screen.density !== 1) return t.skip("Firefox ESR's driver sets no density");
      const view = await openPage(browser(), undefined, {
        beforeThePage: `(${capBuffers})(${JSON.stringify(screen.cap)})`,
        ...(screen.density !== 1 ? { density: screen.density, viewport: [1000, 800] } : {}),
      });
      try {
        if (screen.corner) await view.dragCorner(...screen.corner);
        await view.page.waitForFunction((w, h) => canvas.width === w && canvas.height === h, { timeout: 10000 }, ...screen.buffer)
          .catch(() => {});
        await view.frames();
        const facts = await view.page.evaluate(() => {
          const gl = canvas.getContext('webgl');
          return {
            canvas: [canvas.width, canvas.height],
            drawingBuffer: [gl.drawingBufferWidth, gl.drawingBufferHeight],
            picture: canvas.toDataURL('image/png'),
          };
        });
        assert.deepEqual({ canvas: facts.canvas, drawingBuffer: facts.drawingBuffer }, { canvas: screen.buffer, drawingBuffer: screen.buffer },
          'the canvas asks for what WebGL gives, in the shape it shows');
        const picture = decodePng(Buffer.from(facts.picture.replace(/^data:image\/png;base64,/, ''), 'base64'));
        assertLooksLike(picture, await NativeViewer.pictureAt(...screen.buffer), `${name} ${screen.what} under a cap`);
        assert.deepEqual(view.errors, []);
      } finally {
        await view.close();
      }
    });
  }
}, capBrowsers);
