// The page's frame in Chromium, in Firefox ESR and in WebKit (WebKitGTK's
// MiniBrowser) beside the Linux build's: the same frames at the benchmark's sizes, in the
// same run. The page is brought to each size
// with the tessellation keys (sent in one go, so that no frame is drawn
// between them), and its display callback is timed called directly: a run
// of frames ended by reading one pixel back (which waits for WebGL to finish
// drawing them all), divided by their number. A read back after every frame
// would time the browser's wake-up of its GPU process as well, up to a
// display refresh (16 ms) at the smallest size, which no user's frame waits for.
// Reads the native medians of BM_Frame from Google Benchmark's JSON, prints
// the table and writes it into bench/README.md between its markers.
//   node bench/web_frame.mjs PAGE.html RESULTS.json README.md
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';
import { launchBrowser } from '../tools/web/browsers.mjs';

const [pagePath, resultsPath, readmePath] = process.argv.slice(2);
if (!pagePath || !resultsPath || !readmePath) {
  console.error('usage: node bench/web_frame.mjs PAGE.html RESULTS.json README.md');
  process.exit(2);
}
const sizes = [
  [18, 36],
  [90, 180],
  [180, 360],
  [500, 1000],
];
const frames = Number(process.env.VELMORA_WEB_BENCH_FRAMES ?? 10);
const runs = 5;

function nativeMedians() {
  const results = JSON.parse(readFileSync(resultsPath, 'utf8'));
  const medians = new Map();
  for (const b of results.benchmarks) {
    const m = /^BM_Frame\/rings:(\d+)\/segments:(\d+)\/real_time_median$/.exec(b.name);
    if (m) medians.set(`${m[1]}x${m[2]}`, b.real_time); // milliseconds
  }
  return medians;
}

async function pressKeys(page, key, count) {
  await page.evaluate(
    (k, n) => {
      for (let i = 0; i < n; i++) window.dispatchEvent(new KeyboardEvent('keydown', { key: k, bubbles: true }));
    },
    key,
    count,
  );
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

// The page's frame times in one browser, ms per frame by size.
async function timeThePage(name) {
  const launched = await launchBrowser(name);
  const times = new Map();
  try {
    const page = await launched.browser.newPage();
    await page.goto(pathToFileURL(pagePath).href);
    await page.waitForFunction(() => typeof GLUT !== 'undefined' && Boolean(GLUT.displayFunc));
    let [rings, segments] = [18, 36];
    for (const [r, s] of sizes) {
      await pressKeys(page, 'a', r - rings);
      await pressKeys(page, 'b', s - segments);
      [rings, segments] = [r, s];
      const runTimes = await page.evaluate(async (n, runs) => {
        await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
        const display = getWasmTableEntry(GLUT.displayFunc);
        const gl = Module.ctx;
        const pixel = new Uint8Array(4);
        const run = (count) => {
          const start = performance.now();
          for (let i = 0; i < count; i++) display();
          gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
          return (performance.now() - start) / count;
        };
        run(1); // the first frame at a size pays for first touches
        const out = [];
        for (let i = 0; i < runs; i++) out.push(run(n));
        return out;
      }, frames, runs);
      times.set(`${r}x${s}`, median(runTimes));
    }
    await page.close();
  } finally {
    await launched.close();
  }
  return times;
}

const native = nativeMedians();
const chromium = await timeThePage('chromium');
const firefox = await timeThePage('firefox');
const webkit = await timeThePage('webkit');
const rows = sizes.map(([r, s]) => {
  const size = `${r}x${s}`;
  return { size, chromium: chromium.get(size), firefox: firefox.get(size), webkit: webkit.get(size), native: native.get(size) };
});

const shell = (command) => execFileSync('sh', ['-c', `${command} 2>/dev/null || true`], { encoding: 'utf8' }).trim();
const chromiumVersion = shell('chromium --version') || 'Chromium';
const firefoxVersion = shell('firefox-esr --version') || 'Firefox ESR';
const webkitVersion = shell("dpkg-query -W -f='${Version}' libwebkit2gtk-4.1-0");
const ms = (v) => (v === undefined ? '-' : v.toFixed(3));
const ratio = (a, b) => (a === undefined || b === undefined ? '-' : (a / b).toFixed(2));
const table = [
  `The page's frame in ${chromiumVersion} (headless, WebGL by SwiftShader), in ${firefoxVersion}`,
  `(headless on the benchmark's Xvfb, WebGL by Mesa's llvmpipe) and in WebKitGTK ${webkitVersion}`,
  "(MiniBrowser on the benchmark's Xvfb, WebGL by Mesa's llvmpipe) beside `BM_Frame`, the same run",
  `(ms per frame; the page's: the median of ${runs} runs of ${frames} frames each):`,
  '',
  '| size | Chromium | Firefox | WebKit | native | Chromium / native | Firefox / native | WebKit / native |',
  '|---|---|---|---|---|---|---|---|',
  ...rows.map(
    (r) =>
      `| ${r.size} | ${ms(r.chromium)} | ${ms(r.firefox)} | ${ms(r.webkit)} | ${ms(r.native)} | ${ratio(r.chromium, r.native)} | ${ratio(r.firefox, r.native)} | ${ratio(r.webkit, r.native)} |`,
  ),
].join('\n');
console.log(table);
const readme = readFileSync(readmePath, 'utf8');
const begin = '<!-- web frame: written by scripts/bench.sh -->';
const end = '<!-- end of web frame -->';
const from = readme.indexOf(begin);
const to = readme.indexOf(end);
if (from < 0 || to < from) {
  console.error(`${readmePath} has no markers for the web frame's table`);
  process.exit(1);
}
writeFileSync(readmePath, readme.slice(0, from + begin.length) + '\n' + table + '\n' + readme.slice(to));
