// The page's frame in Chromium, in Firefox ESR and in WebKit (WebKitGTK's
// MiniBrowser) beside the Linux build's: the same frames at the benchmark's
// sizes, in the same run. The page is brought to each size with the
// tessellation keys (sent in one go, so that no frame is drawn between
// them), and timed two ways, each beside the native frame timed the same
// way: one frame synced, as a user meets it (the page's animation frame
// that calls the display callback, up to the read of one pixel; the native
// display up to glFinish, BM_Frame), and ten frames then one sync (the
// display callback called ten times in a row, then the read, which lets
// the browser overlap their work; the native BM_FramesThenFinish), a tenth
// of it. Within the ten the time until the last display callback returns is
// the layer's own CPU time (the program's WebAssembly and the GL layer's
// JavaScript, with WebGL's calls as far as they are the page's), the rest
// up to the pixel the browser's (its GPU process and rasteriser). WebGL's
// uploads and draws are counted by wrapping the context's functions.
// Reads the native medians of BM_Frame, BM_FramesThenFinish and BM_OwnWork
// from Google Benchmark's JSON, prints the table, writes it into
// bench/README.md between its markers and the figures as JSON for
// bench/web_plot.sh.
//   node bench/web_frame.mjs PAGE.html RESULTS.json README.md WEB-RESULTS.json
import { execFileSync } from 'node:child_process';
import { readFileSync, statSync, writeFileSync } from 'node:fs';
import { cpus } from 'node:os';
import { pathToFileURL } from 'node:url';
import { launchBrowser } from '../tools/web/browsers.mjs';
import { countWebglCalls } from '../tools/web/webgl_calls.mjs';
import { writeBetweenMarkers } from './readme_markers.mjs';

const [pagePath, resultsPath, readmePath, webResultsPath] = process.argv.slice(2);
if (!pagePath || !resultsPath || !readmePath || !webResultsPath) {
  console.error('usage: node bench/web_frame.mjs PAGE.html RESULTS.json README.md WEB-RESULTS.json');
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

// The medians of one benchmark, ms by size: its real time, or with `cpu`
// the benchmark thread's CPU time (for BM_Frame, the program's and Mesa's
// work on the program's thread, without the waits for llvmpipe's threads).
function nativeMedians(benchmark, cpu = false) {
  const results = JSON.parse(readFileSync(resultsPath, 'utf8'));
  const medians = new Map();
  const pattern = new RegExp(`^${benchmark}/rings:(\\d+)/segments:(\\d+)/real_time_median$`);
  for (const b of results.benchmarks) {
    const m = pattern.exec(b.name);
    if (m) medians.set(`${m[1]}x${m[2]}`, cpu ? b.cpu_time : b.real_time); // milliseconds
  }
  return medians;
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

// The page at each size in one browser: ms per frame, the layer's CPU
// time of a frame, and WebGL's calls per frame, at the first frame of the
// size and steady after it.
async function timeThePage(name) {
  const launched = await launchBrowser(name);
  const figures = new Map();
  try {
    const page = await launched.browser.newPage();
    await page.goto(pathToFileURL(pagePath).href);
    await page.waitForFunction(() => typeof GLUT !== 'undefined' && Boolean(GLUT.displayFunc) && Boolean(Module.ctx));
    await page.evaluate(countWebglCalls);
    let [rings, segments] = [18, 36];
    for (const [r, s] of sizes) {
      const keys = [['a', r - rings], ['b', s - segments]];
      [rings, segments] = [r, s];
      const measured = await page.evaluate(async (keys, n, runs) => {
        const display = getWasmTableEntry(GLUT.displayFunc);
        const gl = Module.ctx;
        const pixel = new Uint8Array(4);
        const read = () => gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
        const run = (count) => {
          const start = performance.now();
          for (let i = 0; i < count; i++) display();
          const returned = performance.now();
          read();
          return { frame: (performance.now() - start) / count, cpu: (returned - start) / count };
        };
        read();
        window.velmoraWebglCounts();
        // The keys in one go, then at once the first frame at the size: it
        // sends the new tessellation and pays for first touches. The frame
        // the keys asked for follows at the next animation frame.
        for (const [key, count] of keys)
          for (let i = 0; i < count; i++) window.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true }));
        const first = run(1);
        const firstCalls = window.velmoraWebglCounts();
        await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
        read();
        window.velmoraWebglCounts();
        const out = [];
        for (let i = 0; i < runs; i++) out.push(run(n));
        const steadyCalls = window.velmoraWebglCounts();
        // One frame synced, as a user's: from the animation frame that
        // draws it up to the read of a pixel, n * runs of them.
        const synced = [];
        for (let i = 0; i < n * runs; i++)
          synced.push(await new Promise((resolve) => requestAnimationFrame(() => {
            const start = performance.now();
            display();
            read();
            resolve(performance.now() - start);
          })));
        // The same frames with WebGL's draws left out: the layer's own
        // time where the browser draws as it is called (WebKit).
        const draws = { drawArrays: gl.drawArrays, drawElements: gl.drawElements };
        gl.drawArrays = gl.drawElements = () => {};
        const alone = [];
        for (let i = 0; i < runs; i++) alone.push(run(n).cpu);
        Object.assign(gl, draws);
        return { first, firstCalls, runs: out, synced, alone, steadyCalls, frames: n * runs };
      }, keys, frames, runs);
      const perFrame = (count) => count / measured.frames;
      figures.set(`${r}x${s}`, {
        synced: median(measured.synced),
        frame: median(measured.runs.map((m) => m.frame)),
        cpu: median(measured.runs.map((m) => m.cpu)),
        alone: median(measured.alone),
        firstFrame: measured.first.frame,
        firstUploads: measured.firstCalls.uploads,
        firstUploadBytes: measured.firstCalls.uploadBytes,
        uploads: perFrame(measured.steadyCalls.uploads),
        draws: perFrame(measured.steadyCalls.draws),
      });
    }
    await page.close();
  } finally {
    await launched.close();
  }
  return figures;
}

const nativeFrame = nativeMedians('BM_Frame');
const nativeTen = new Map([...nativeMedians('BM_FramesThenFinish')].map(([size, ms]) => [size, ms / 10]));
const nativeOwn = nativeMedians('BM_OwnWork');
const nativeCpu = nativeMedians('BM_Frame', true);
const engines = ['chromium', 'firefox', 'webkit'];
const measured = {};
for (const engine of engines) measured[engine] = await timeThePage(engine);
const rows = sizes.map(([r, s]) => {
  const size = `${r}x${s}`;
  const row = {
    size,
    vertices: 2 * 4 * r * s,
    native: nativeFrame.get(size),
    nativeTen: nativeTen.get(size),
    nativeCpu: nativeCpu.get(size),
    nativeOwn: nativeOwn.get(size),
  };
  for (const engine of engines) row[engine] = measured[engine].get(size);
  return row;
});
const pageBytes = statSync(pagePath).size;

const shell = (command) => execFileSync('sh', ['-c', `${command} 2>/dev/null || true`], { encoding: 'utf8' }).trim();
const chromiumVersion = shell('chromium --version') || 'Chromium';
const firefoxVersion = shell('firefox-esr --version') || 'Firefox ESR';
const webkitVersion = shell("dpkg-query -W -f='${Version}' libwebkit2gtk-4.1-0");
const ms = (v) => (v === undefined ? '-' : v < 10 ? v.toFixed(3) : v.toFixed(1));
const ratio = (a, b) => (a === undefined || b === undefined ? '-' : (a / b).toFixed(2));
const count = (v) => (Number.isInteger(v) ? String(v) : v.toFixed(2));
const titles = { chromium: 'Chromium', firefox: 'Firefox', webkit: 'WebKit' };
const table = [
  `The page's frame in ${chromiumVersion} (headless, WebGL by SwiftShader), in ${firefoxVersion}`,
  `(headless on the benchmark's Xvfb, WebGL by Mesa's llvmpipe) and in WebKitGTK ${webkitVersion}`,
  "(MiniBrowser on the benchmark's Xvfb, WebGL by Mesa's llvmpipe) beside the native build's, the same run,",
  `on ${cpus().length} cores, ms per frame, timed two ways on each side: "synced", one frame at a time, the page's`,
  "from its animation frame up to the read of a pixel, the native `BM_Frame`'s display up to `glFinish` (the",
  `median of ${frames * runs} frames); "10 then sync", ten frames and one read (the page's display callback called`,
  `ten times; the native \`BM_FramesThenFinish\`, ten displays and one \`glFinish\`), a tenth of it, the median of ${runs}`,
  'runs: what overlapping frames buys. Each ratio is of one kind. "Its CPU": `BM_Frame`\'s CPU time on the program\'s',
  'thread; "own work": `BM_OwnWork`; "layer": the page\'s display callbacks up to their return in "10 then sync";',
  '"draws left out": the same with WebGL\'s draws left out, the layer\'s own work; "browser": "10 then sync" less that.',
  `The page is ${pageBytes.toLocaleString('en')} bytes (${(pageBytes / 1024).toFixed(1)} KiB).`,
  '',
  '| size | engine | native synced | page synced | page / native, synced | native 10 then sync | page 10 then sync | page / native, 10 then sync | its CPU | native own work | layer | layer, draws left out | that / own work | that / its CPU | browser | uploads a frame | draws a frame | first frame at the size | its uploads (MB) |',
  '|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|',
  ...rows.flatMap((r) =>
    engines.map((engine) => {
      const e = r[engine];
      return `| ${r.size} | ${titles[engine]} | ${ms(r.native)} | ${ms(e.synced)} | ${ratio(e.synced, r.native)} | ${ms(r.nativeTen)} | ${ms(e.frame)} | ${ratio(e.frame, r.nativeTen)} | ${ms(r.nativeCpu)} | ${ms(r.nativeOwn)} | ${ms(e.cpu)} | ${ms(e.alone)} | ${ratio(e.alone, r.nativeOwn)} | ${ratio(e.alone, r.nativeCpu)} | ${ms(e.frame - e.alone)} | ${count(e.uploads)} | ${count(e.draws)} | ${ms(e.firstFrame)} | ${e.firstUploads} (${(e.firstUploadBytes / 1e6).toFixed(1)}) |`;
    }),
  ),
].join('\n');
console.log(table);
writeFileSync(webResultsPath, JSON.stringify({ pageBytes, rows }, null, 2) + '\n');
writeBetweenMarkers(readmePath, 'web frame', table);
