// Frames drawn per second while a Shift drag turns the spheres, the Linux
// build beside the page in Chromium, Firefox ESR and WebKit, at the
// benchmark's sizes: the same drag each side, the pointer moved every 8 ms
// for 4 s, to and fro a pixel a move. The program runs on the benchmark's
// X server with bench/count_frames.cpp before it (LD_PRELOAD), which notes
// each glXSwapBuffers on the monotonic clock, and the window tool's `sweep`
// moves the pointer by XTest on that clock; the page notes, in the page,
// each display callback that issued WebGL draws and each move it saw.
// Prints the table, writes it into bench/README.md between its markers, the
// figures as JSON and the program's picture after each drag as PNG.
//   node bench/drag_fps.mjs PAGE.html README.md OUT-DIR
// VELMORA_NATIVE, VELMORA_XTOOL and VELMORA_COUNT_FRAMES name the program,
// the window tool and the counter; VELMORA_DRAG_SIZES (say "18x36") and
// VELMORA_DRAG_ENGINES ("chromium,webkit", or "none") run a part, whose
// table is printed only. PERF=SECONDS records each drag's first SECONDS
// (3 of its 4) with Linux perf, the program's process or the browser's, and
// prints each thread's CPU ms per frame drawn (bench/perf_profile.mjs).
import { spawn } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { cpus, loadavg } from 'node:os';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { pathToFileURL } from 'node:url';
import { launchBrowser } from '../tools/web/browsers.mjs';
import { decodePng } from '../tools/web/png.mjs';
import { windowTool } from '../tools/web/window_tool.mjs';
import { descendants, perfSummary, record } from './perf_profile.mjs';
import { writeBetweenMarkers } from './readme_markers.mjs';

const [pagePath, readmePath, outDir] = process.argv.slice(2);
if (!pagePath || !readmePath || !outDir) {
  console.error('usage: node bench/drag_fps.mjs PAGE.html README.md OUT-DIR');
  process.exit(2);
}
const required = (name) => {
  if (!process.env[name]) throw new Error(`${name} is not set: run through scripts/bench.sh`);
  return process.env[name];
};
const allSizes = ['18x36', '90x180', '180x360', '500x1000'];
const sizes = (process.env.VELMORA_DRAG_SIZES?.split(',') ?? allSizes).map((s) => s.split('x').map(Number));
const engines = (process.env.VELMORA_DRAG_ENGINES ?? 'chromium,firefox,webkit').split(',').filter((e) => e !== 'none');
// In window pixels (the page's canvas is the window's 400 x 200 at density
// 1): across the right sphere and back; 500 moves on a leg of 120 pixels
// end 20 pixels right of the start, from the unrotated view a turn of 20
// degrees about y.
const drag = { from: [240, 100], to: [360, 100], moves: 500, ms: 8 };
const title = 'Velmora';
const perfSeconds = Number(process.env.PERF ?? 0);
mkdirSync(outDir, { recursive: true });

// Where move i (1 to drag.moves) puts the pointer: as the window tool's sweep.
function along(i) {
  const [dx, dy] = [drag.to[0] - drag.from[0], drag.to[1] - drag.from[1]];
  const span = Math.max(1, Math.abs(dx), Math.abs(dy));
  const leg = i % (2 * span);
  const at = leg <= span ? leg : 2 * span - leg;
  return [drag.from[0] + Math.trunc((dx * at) / span), drag.from[1] + Math.trunc((dy * at) / span)];
}

// Frames per second of the frames that ended (swapped, or returned from
// the display callback) between the first move and the last one, over that
// time: the frame that draws the last move ends after it, as the frame in
// progress at the first move, if any, began before it.
function rate(frameEnds, first, last) {
  const frames = frameEnds.filter((t) => t >= first && t <= last).length;
  return { frames, seconds: last - first, fps: frames / (last - first) };
}

// With PERF, records pids while drag() runs; the frames in the profile
// are those the drag's rate gives for its seconds. perf attached to many
// processes now and then writes no samples (Firefox's): that drag's
// profile says so, and PERF_WHOLE=1 is the way round it.
async function profiled(pids, name, drag) {
  if (!(perfSeconds > 0)) return [await drag(), (figures) => figures];
  const data = join(outDir, `perf-${name}.data`);
  const done = record(pids, perfSeconds, data);
  const result = await drag();
  await done;
  const summary = (frames) => {
    try {
      return perfSummary(data, frames, pids);
    } catch {
      return [{ thread: 'perf wrote no samples', ms: 0, dsos: [], kernel: [] }];
    }
  };
  return [result, (figures) => ({ ...figures, perfData: data, frameMs: 1000 / figures.fps, profile: summary(figures.fps * perfSeconds) })];
}

const samePixels = (a, b) => a.width === b.width && a.height === b.height && a.rgba.equals(b.rgba);

// The program's swaps so far, in seconds of the monotonic clock.
const swaps = (log) => (existsSync(log) ? readFileSync(log, 'utf8').trim().split('\n').filter(Boolean).map(Number) : []);

// Waits until the program has swapped nothing for a second and a half: it
// has drawn all it was sent.
async function drawn(log) {
  let size = -1;
  let still = 0;
  while (still < 15) {
    await sleep(100);
    const now = existsSync(log) ? statSync(log).size : 0;
    still = now === size ? still + 1 : 0;
    size = now;
  }
}

// The Linux build through each size in one run, dragged at each.
async function dragTheProgram() {
  const log = join(outDir, 'swaps.log');
  rmSync(log, { force: true });
  const program = spawn(required('VELMORA_NATIVE'), [], {
    stdio: 'ignore',
    env: { ...process.env, LD_PRELOAD: required('VELMORA_COUNT_FRAMES'), VELMORA_SWAP_LOG: log },
  });
  const exited = new Promise((resolve) => program.on('exit', resolve));
  const figures = new Map();
  const shot = async (file) => {
    await windowTool('shot', title, file);
    return decodePng(readFileSync(file));
  };
  try {
    await windowTool('wait', title, '20');
    let [rings, segments] = [18, 36];
    for (const [r, s] of sizes) {
      // Each drag from the unrotated view (Ctrl+Left), and the tessellation
      // keys in one go: the program draws once per batch of them.
      await windowTool('key', title, 'Left', 'ctrl');
      if (r > rings) await windowTool('key', title, 'a', 'none', String(r - rings));
      if (s > segments) await windowTool('key', title, 'b', 'none', String(s - segments));
      [rings, segments] = [r, s];
      await drawn(log);
      const before = await shot(join(outDir, 'drag-before.png'));
      const [{ stdout }, withProfile] = await profiled([program.pid], `native-${r}x${s}`, () =>
        windowTool('sweep', title, 'shift', ...[...drag.from, ...drag.to, drag.moves, drag.ms].map(String)));
      const [first, last] = stdout.trim().split(' ').map(Number);
      await drawn(log);
      const after = await shot(join(outDir, `drag-native-${r}x${s}.png`));
      figures.set(`${r}x${s}`, withProfile({ ...rate(swaps(log), first, last), turned: !samePixels(before, after) }));
    }
  } finally {
    await windowTool('key', title, 'Escape').catch(() => {});
    if ((await Promise.race([exited, sleep(10000).then(() => 'late')])) === 'late') program.kill('SIGKILL');
    rmSync(join(outDir, 'drag-before.png'), { force: true });
  }
  return figures;
}

// In the page: each display callback that issued WebGL draws (its return,
// the frame's last call, as the program's swap), and each move with the
// left button held that the page saw, with how many pointer moves the
// browser folded into it (getCoalescedEvents, where the engine has it).
function installDragCounter() {
  const gl = Module.ctx;
  const seen = { draws: 0, frames: [], moves: [], coalesced: 0, on: false };
  window.velmoraDrag = seen;
  for (const name of ['drawArrays', 'drawElements']) {
    const call = gl[name];
    gl[name] = function (...args) {
      seen.draws++;
      return call.apply(gl, args);
    };
  }
  const display = VelmoraCalls.display;
  VelmoraCalls.display = function () {
    const draws = seen.draws;
    const result = display.apply(this, arguments);
    if (seen.on && seen.draws > draws) seen.frames.push(performance.now());
    return result;
  };
  window.addEventListener(
    'mousemove',
    (event) => {
      if (!seen.on || !(event.buttons & 1)) return;
      seen.moves.push(performance.now());
      seen.coalesced += event.getCoalescedEvents ? event.getCoalescedEvents().length : 1;
    },
    true,
  );
}

// A hash of the whole picture as the page draws it now (drawn and read in
// one task: WebGL clears a buffer once it has been shown).
function pictureHash() {
  VelmoraCalls.display();
  const gl = Module.ctx;
  const pixels = new Uint8Array(gl.drawingBufferWidth * gl.drawingBufferHeight * 4);
  gl.readPixels(0, 0, gl.drawingBufferWidth, gl.drawingBufferHeight, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
  let hash = 2166136261;
  for (const byte of pixels) hash = Math.imul(hash ^ byte, 16777619) >>> 0;
  return hash;
}

const animationFrames = (page, n) =>
  page.evaluate(
    (count) =>
      new Promise((resolve) => {
        const step = (left) => (left === 0 ? resolve() : requestAnimationFrame(() => step(left - 1)));
        step(count);
      }),
    n,
  );

// The drag through the driver's mouse, Shift held as a user holds it, on
// the window tool's path at its speed: move i is due 8 ms * i after the
// press. The driver answers a move once the browser has handled it
// (Chromium: once a frame has), and the next is sent then: the one due by
// then, those whose time has passed left out, as a browser folds the moves
// that come while it draws into one. Moves sent without waiting pile up
// in the driver and the browser, which a mouse's do not.
async function driverDrag(page, box) {
  const at = ([x, y]) => [box.x + x, box.y + y];
  await page.mouse.move(...at(drag.from));
  await page.keyboard.down('Shift');
  await page.mouse.down({ button: 'left' });
  const start = performance.now();
  let sent = 0;
  for (let i = 0; i < drag.moves; sent++) {
    const wait = start + (i + 1) * drag.ms - performance.now();
    if (wait > 0) await sleep(wait);
    i = Math.min(drag.moves, Math.max(i + 1, Math.floor((performance.now() - start) / drag.ms)));
    await page.mouse.move(...at(along(i)));
  }
  await page.mouse.up({ button: 'left' });
  await page.keyboard.up('Shift');
  return sent;
}

// WebKit's drag is the window tool's sweep on MiniBrowser's window, every
// move sent (webkit.mjs's own moves wait for the page to see each one).
async function xtestDrag(page, box) {
  const [ox, oy, density] = await page.viewportOffset();
  const window = (x, y) => [Math.round(ox + (box.x + x) * density), Math.round(oy + (box.y + y) * density)];
  await page.tool('sweep', `[Automation] ${page.windowTitle}`, 'shift', ...[...window(...drag.from), ...window(...drag.to)].map(String),
    String(drag.moves), String(drag.ms));
  return drag.moves;
}

async function dragThePage(engine) {
  const launched = await launchBrowser(engine);
  const figures = new Map();
  try {
    const page = await launched.browser.newPage();
    await page.goto(pathToFileURL(pagePath).href);
    await page.waitForFunction(() => typeof GLUT !== 'undefined' && Boolean(GLUT.displayFunc) && Boolean(Module.ctx));
    await page.evaluate(installDragCounter);
    let [rings, segments] = [18, 36];
    for (const [r, s] of sizes) {
      await page.evaluate((keys) => {
        window.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowLeft', ctrlKey: true, bubbles: true }));
        for (const [key, count] of keys)
          for (let i = 0; i < count; i++) window.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true }));
      }, [['a', r - rings], ['b', s - segments]]);
      [rings, segments] = [r, s];
      await animationFrames(page, 3);
      await sleep(500);
      const before = await page.evaluate(pictureHash);
      const box = await page.evaluate(() => {
        const rect = document.getElementById('canvas').getBoundingClientRect();
        return { x: rect.left, y: rect.top };
      });
      await page.evaluate(() => Object.assign(window.velmoraDrag, { frames: [], moves: [], coalesced: 0, on: true }));
      const [sent, withProfile] = await profiled(descendants(process.pid), `${engine}-${r}x${s}`, () =>
        (engine === 'webkit' ? xtestDrag : driverDrag)(page, box));
      // Until the page has seen every move and drawn the last.
      for (let count = -1; ; ) {
        await animationFrames(page, 3);
        const now = await page.evaluate(() => window.velmoraDrag.moves.length);
        if (now === count) break;
        count = now;
      }
      const seen = await page.evaluate(() => Object.assign(window.velmoraDrag, { on: false }));
      const after = await page.evaluate(pictureHash);
      const first = seen.moves[0] / 1000;
      const last = seen.moves.at(-1) / 1000;
      figures.set(`${r}x${s}`, withProfile({
        ...rate(seen.frames.map((t) => t / 1000), first, last),
        sent,
        events: seen.moves.length,
        coalesced: seen.coalesced,
        turned: before !== after,
      }));
    }
    await page.close();
  } finally {
    await launched.close();
  }
  return figures;
}

const load = loadavg().map((l) => l.toFixed(2)).join(', ');
const native = await dragTheProgram();
const pages = {};
for (const engine of engines) pages[engine] = await dragThePage(engine);

const titles = { chromium: 'Chromium', firefox: 'Firefox', webkit: 'WebKit' };
const fps = (f) => f.fps.toFixed(1);
const rows = [];
for (const [r, s] of sizes) {
  const size = `${r}x${s}`;
  const n = native.get(size);
  const nativeCells = `${fps(n)} | ${n.frames} in ${n.seconds.toFixed(2)} s${n.turned ? '' : ' (did not turn)'}`;
  if (engines.length === 0) rows.push(`| ${size} | - | ${nativeCells} | - | - | - | - | - |`);
  for (const engine of engines) {
    const p = pages[engine].get(size);
    rows.push(
      `| ${size} | ${titles[engine]} | ${nativeCells} | ${fps(p)} | ${(p.fps / n.fps).toFixed(2)} | ` +
        `${p.frames} in ${p.seconds.toFixed(2)} s${p.turned ? '' : ' (did not turn)'} | ${p.sent} | ${p.events} (${p.coalesced}) |`,
    );
  }
}
const table = [
  `Frames drawn per second during a Shift drag, on ${cpus().length} cores (load average ${load} at the start): the`,
  `pointer moved every ${drag.ms} ms, ${drag.moves} moves (${((drag.moves * drag.ms) / 1000).toFixed(0)} s), to and fro a pixel a move; the frames that ended between the`,
  'first move and the last over that time. The native program on the benchmark\'s Xvfb (Mesa\'s llvmpipe), moved by',
  'XTest, its swaps counted; the page in the same engines as above, its display callbacks that drew counted;',
  '"moves sent": by the driver (WebKit: by XTest, as the native); "events seen": the moves the page was given',
  '(and in brackets the pointer moves the browser folded into them).',
  '',
  '| size | engine | native fps | native frames | page fps | page / native | page frames | moves sent | events seen (moves in them) |',
  '|---|---|---|---|---|---|---|---|---|',
  ...rows,
].join('\n');
console.log(table);
if (perfSeconds > 0) {
  const show = (name, f) => console.log(`\n${name}: ${f.frameMs.toFixed(1)} ms a frame; CPU ms a frame by thread:\n` +
    f.profile.map((t) => `  ${t.thread} ${t.ms}${t.offMs === undefined ? '' : ` (off the CPU ${t.offMs})`}: ${t.dsos.map((d) => d.join(' ')).join(', ')}` +
    (t.kernel.length ? `; kernel ${t.kernel.map((k) => k.join(' ')).join(', ')}` : '')).join('\n'));
  for (const [size, f] of native) show(`native ${size}`, f);
  for (const engine of engines) for (const [size, f] of pages[engine]) show(`${engine} ${size}`, f);
}
writeFileSync(
  join(outDir, 'drag-fps.json'),
  JSON.stringify({ load, drag, native: Object.fromEntries(native), pages: Object.fromEntries(Object.entries(pages).map(([e, m]) => [e, Object.fromEntries(m)])) }, null, 2) + '\n',
);
if (sizes.length === allSizes.length && engines.length === 3) {
  writeBetweenMarkers(readmePath, 'drag fps', table);
}
