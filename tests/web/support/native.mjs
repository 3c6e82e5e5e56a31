// The Linux build as the page's reference: the native program on the
// tests' X server (DISPLAY), driven with the scripts' window tool through
// XTest as a user would, its window's picture read back. The program's
// path and the tool's come from VELMORA_NATIVE and VELMORA_XTOOL.
import { spawn } from 'node:child_process';
import { setTimeout as sleep } from 'node:timers/promises';
import { readFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { decodePng, differences } from './pictures.mjs';
import { play } from './sequences.mjs';
import { windowTool } from '../../../tools/web/window_tool.mjs';

const title = 'Velmora';

function required(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set: run the web tests through scripts/web.sh`);
  return value;
}

// The scripts' window tool (XTest input, screenshots) on the tests' X server.
export { windowTool };

function samePicture(a, b) {
  return a.width === b.width && a.height === b.height && differences(a, b).length === 0;
}

export class NativeViewer {
  static async start() {
    const viewer = new NativeViewer();
    viewer.process = spawn(required('VELMORA_NATIVE'), [], { stdio: 'ignore' });
    viewer.exited = new Promise((resolve) => viewer.process.on('exit', (code, signal) => resolve({ code, signal })));
    viewer.dir = mkdtempSync(join(tmpdir(), 'velmora-native-'));
    await viewer.tool('wait', title, '20');
    viewer.last = await viewer.settledPicture(null);
    return viewer;
  }

  // The Linux build's picture in a window of width x height after `steps`
  // (as support/sequences.mjs gives them), from a program of its own.
  static async pictureAt(width, height, steps = []) {
    const native = await NativeViewer.start();
    try {
      if (native.last.width !== width || native.last.height !== height)
        await native.send('resize', title, String(width), String(height));
      return (await play(native, steps)) ?? native.last;
    } finally {
      await native.end();
    }
  }

  async tool(...args) {
    return windowTool(...args);
  }

  async picture() {
    const path = join(this.dir, 'shot.png');
    await this.tool('shot', title, path);
    return decodePng(readFileSync(path));
  }

  // The picture once the program has drawn what it was sent: different from
  // `before` (when given), then the same in two shots in a row.
  async settledPicture(before, timeoutMs = 30000) {
    const end = Date.now() + timeoutMs;
    let previous = null;
    while (Date.now() < end) {
      const now = await this.picture();
      const changed = before === null || !samePicture(now, before);
      if (changed && previous !== null && samePicture(now, previous)) return now;
      previous = changed ? now : null;
      await sleep(100);
    }
    throw new Error('the native program never settled on a new picture');
  }

  // One input that changes the picture, and the picture after it.
  async send(...toolArgs) {
    await this.tool(...toolArgs);
    this.last = await this.settledPicture(this.last);
    return this.last;
  }

  // Inputs sent without waiting for a picture, for those that change none.
  get quiet() {
    return {
      key: (keysym, modifiers = 'none') => this.tool('key', title, keysym, modifiers),
      drag: (modifiers, x0, y0, x1, y1, steps = 20) =>
        this.tool('drag', title, modifiers, String(x0), String(y0), String(x1), String(y1), String(steps)),
    };
  }

  key(keysym, modifiers = 'none') {
    return this.send('key', title, keysym, modifiers);
  }

  drag(modifiers, x0, y0, x1, y1, steps = 20) {
    return this.send('drag', title, modifiers, String(x0), String(y0), String(x1), String(y1), String(steps));
  }

  async end() {
    try {
      await this.tool('key', title, 'Escape');
    } catch {
      // already gone
    }
    const ended = await Promise.race([this.exited, sleep(10000).then(() => null)]);
    if (ended === null) this.process.kill('SIGKILL');
    rmSync(this.dir, { recursive: true, force: true });
    return ended;
  }
}
