// The page printed (to PDF, as the browser's own print does): the picture
// as it shows on the screen, in the canvas's place and shape, with both
// spheres in it, where a WebGL canvas alone prints an empty box; and the
// text dark on the paper's white. The PDF is made a picture by poppler's
// pdftoppm. Chromium's printToPDF and Firefox's print of WebDriver BiDi.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { it } from 'node:test';
import { browserNames, inEachBrowser } from './support/browsers.mjs';
import { openPage } from './support/page.mjs';
import { background, decodePng, keepPictures, pixel } from './support/pictures.mjs';

const printBrowsers = browserNames.filter((name) => name === 'chromium' || name === 'firefox');

// The first page of a PDF as a picture, at 96 dots an inch (a CSS pixel a dot).
function pdfPicture(pdf) {
  const dir = mkdtempSync(join(tmpdir(), 'velmora-print-'));
  try {
    writeFileSync(join(dir, 'page.pdf'), pdf);
    execFileSync('pdftoppm', ['-png', '-r', '96', '-f', '1', '-l', '1', '-singlefile', join(dir, 'page.pdf'), join(dir, 'page')]);
    return decodePng(readFileSync(join(dir, 'page.png')));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

const near = (p, q, levels) => Math.max(...p.map((c, i) => Math.abs(c - q[i]))) <= levels;
const luminance = (p) => 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];

// Where the printed picture is (the box of its background's pixels), how
// many of its pixels are neither background nor white paper (the spheres),
// left and right of its middle, and how many dark pixels lie outside it (text).
function printed(sheet) {
  let box = null;
  for (let y = 0; y < sheet.height; y++) {
    for (let x = 0; x < sheet.width; x++) {
      if (!near(pixel(sheet, x, y), background, 12)) continue;
      box = box ?? { left: x, right: x, top: y, bottom: y };
      box.left = Math.min(box.left, x);
      box.right = Math.max(box.right, x);
      box.bottom = y;
    }
  }
  const found = { box, spheres: [0, 0], darkText: 0 };
  for (let y = 0; y < sheet.height; y++) {
    for (let x = 0; x < sheet.width; x++) {
      const p = pixel(sheet, x, y);
      const inside = box && x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
      if (inside && !near(p, background, 12) && !near(p, [255, 255, 255], 8))
        found.spheres[x < (box.left + box.right) / 2 ? 0 : 1]++;
      if (!inside && luminance(p) < 96) found.darkText++;
    }
  }
  return found;
}

inEachBrowser('printing', (name, browser) => {
  it('a print shows the picture as on the screen, and dark text', async () => {
    const view = await openPage(browser());
    try {
      await view.drag('shift', 120, 90, 175, 130);
      const pdf = await view.page.pdf({ format: 'A4', printBackground: false });
      const sheet = pdfPicture(Buffer.from(pdf));
      const found = printed(sheet);
      if (!found.box || found.spheres.some((n) => n < 2000) || found.darkText < 300) keepPictures(`${name} print`, { sheet });
      assert.ok(found.box, 'the picture\'s background is on the paper');
      const width = found.box.right - found.box.left + 1;
      const height = found.box.bottom - found.box.top + 1;
      assert.ok(Math.abs(width / height - 2) < 0.05 && width > 300, `the picture printed ${width} x ${height}, the window's shape`);
      assert.ok(found.spheres.every((n) => n > 2000), `both spheres printed: ${found.spheres} pixels`);
      assert.ok(found.darkText > 300, `dark text on the paper: ${found.darkText} pixels`);
      // After the print the page is as it was.
      assert.equal(await view.page.evaluate(() => document.getElementById('print-picture')?.hidden ?? true), true);
      assert.equal(await view.exitStatus(), null);
      assert.deepEqual(view.errors, []);
    } finally {
      await view.close();
    }
  });
}, printBrowsers);
