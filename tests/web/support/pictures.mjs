// Pictures as RGB arrays, read from PNG, compared pixel by pixel, and kept
// as PNG files where a failing test names them.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { PNG } from 'pngjs';

export function decodePng(buffer) {
  const png = PNG.sync.read(buffer);
  return { width: png.width, height: png.height, rgba: png.data };
}

export function pixel(picture, x, y) {
  const i = (y * picture.width + x) * 4;
  return [picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]];
}

// Where two pictures of one size differ: every pixel whose largest channel
// difference is above `levels` grey levels, in reading order.
export function differences(a, b, levels = 0) {
  if (a.width !== b.width || a.height !== b.height)
    throw new Error(`pictures of ${a.width}x${a.height} and ${b.width}x${b.height}`);
  const found = [];
  for (let y = 0; y < a.height; y++) {
    for (let x = 0; x < a.width; x++) {
      const p = pixel(a, x, y);
      const q = pixel(b, x, y);
      const d = Math.max(Math.abs(p[0] - q[0]), Math.abs(p[1] - q[1]), Math.abs(p[2] - q[2]));
      if (d > levels) found.push({ x, y, d, a: p, b: q });
    }
  }
  return found;
}

// The pictures' background: the clear colour (0.5, 0.5, 0.8) in bytes, as
// both renderers round it.
export const background = [128, 128, 204];

export function isBackground(p) {
  return p[0] === background[0] && p[1] === background[1] && p[2] === background[2];
}

export function encodePng(picture) {
  const png = new PNG({ width: picture.width, height: picture.height });
  picture.rgba.copy ? picture.rgba.copy(png.data) : png.data.set(picture.rgba);
  return PNG.sync.write(png);
}

// Keeps pictures where a failing test points to them: VELMORA_WEB_ARTIFACTS
// (the build's folder), named after the test.
export function keepPictures(name, pictures) {
  const dir = process.env.VELMORA_WEB_ARTIFACTS ?? join(process.cwd(), 'artifacts');
  mkdirSync(dir, { recursive: true });
  const paths = [];
  for (const [label, picture] of Object.entries(pictures)) {
    const path = join(dir, `${name.replace(/[^A-Za-z0-9_.-]+/g, '_')}.${label}.png`);
    writeFileSync(path, encodePng(picture));
    paths.push(path);
  }
  return paths;
}
