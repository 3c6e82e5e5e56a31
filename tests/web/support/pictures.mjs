// Pictures as RGB arrays, read from PNG, compared pixel by pixel, and kept
// as PNG files where a failing test names them.
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { PNG, decodePng } from '../../../tools/web/png.mjs';

export { decodePng };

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

// How far the page's picture may be from the Linux build's, and why. Both
// draw the same triangles from the same float greys, but:
//  - not always with the same rasteriser. Firefox's WebGL on the tests' X
//    server is Mesa's llvmpipe, as the Linux build's GL is; Chromium's is
//    SwiftShader, which rounds its interpolation otherwise and may give a
//    pixel on an edge to the face on its other side;
//  - not always along the same diagonal of a quad. The page splits each
//    quad as Mesa does while a drawing lies inside the window; where a
//    sphere reaches past the window's edge, Mesa splits its quads along the
//    other diagonal. Only the smooth sphere shows it, and only in the dark
//    band along its terminator, where the greys rise from 0.
// So, by the reference's neighbourhood of 3 x 3 pixels:
//  - flat (all nine the same: the background, or inside one face of the
//    faceted sphere) and not in the terminator's band: the page's pixel is
//    the same, exactly;
//  - anywhere else within roundingLevels grey levels;
//  - beyond that, on edges: no further from the reference than the
//    reference's own neighbours are, or anything where a sphere's outline
//    meets the background (a light grey is less than outlineJump from the
//    background's blue) or the other sphere (a neighbour outlineJump levels
//    away: a sliver seen edge on may take the pixel);
//  - and in the terminator's band (greys below terminatorGreys in both):
//    within terminatorLevels.
// Edges and the band each on no more than share of the picture's pixels.
export const tolerance = {
  roundingLevels: 2,
  outlineJump: 64,
  terminatorGreys: 48,
  terminatorLevels: 16,
  share: 0.02,
};

// How far the pixels around (x, y) stray from it, in grey levels.
function neighbourhoodJump(picture, x, y) {
  let jump = 0;
  const centre = pixel(picture, x, y);
  for (let dy = -1; dy <= 1; dy++) {
    for (let dx = -1; dx <= 1; dx++) {
      const X = x + dx;
      const Y = y + dy;
      if (X < 0 || Y < 0 || X >= picture.width || Y >= picture.height) continue;
      const p = pixel(picture, X, Y);
      jump = Math.max(jump, Math.abs(p[0] - centre[0]), Math.abs(p[1] - centre[1]), Math.abs(p[2] - centre[2]));
    }
  }
  return jump;
}

// Whether the pixels around (x, y) hold both the background and a sphere:
// the outline, where a pixel may go to either side.
function onTheOutline(picture, x, y) {
  let seen = 0;
  for (let dy = -1; dy <= 1; dy++) {
    for (let dx = -1; dx <= 1; dx++) {
      const X = x + dx;
      const Y = y + dy;
      if (X < 0 || Y < 0 || X >= picture.width || Y >= picture.height) continue;
      seen |= isBackground(pixel(picture, X, Y)) ? 1 : 2;
    }
  }
  return seen === 3;
}

const darkGrey = (p) => p[0] === p[1] && p[1] === p[2] && p[0] < tolerance.terminatorGreys;

// The judgement of `page` against `reference`: what differs, of each kind,
// and whether it is within the tolerance above.
export function judge(page, reference) {
  const found = differences(page, reference, 0);
  const kinds = { flat: [], rounding: [], edges: [], terminator: [], beyond: [] };
  for (const d of found) {
    const jump = neighbourhoodJump(reference, d.x, d.y);
    const inTheBand = darkGrey(d.a) && darkGrey(d.b) && d.d <= tolerance.terminatorLevels;
    if (jump === 0 && !inTheBand) kinds.flat.push(d);
    else if (jump > 0 && d.d <= tolerance.roundingLevels) kinds.rounding.push(d);
    else if (jump >= tolerance.outlineJump || onTheOutline(reference, d.x, d.y) || (jump > 0 && d.d <= jump + tolerance.roundingLevels))
      kinds.edges.push(d);
    else if (inTheBand) kinds.terminator.push(d);
    else kinds.beyond.push(d);
  }
  const limit = Math.floor(page.width * page.height * tolerance.share);
  const ok =
    kinds.flat.length === 0 &&
    kinds.beyond.length === 0 &&
    kinds.edges.length <= limit &&
    kinds.terminator.length <= limit;
  const sample = (list) => list.slice(0, 3).map((d) => `(${d.x},${d.y}) ${d.a} for ${d.b}`).join('; ');
  const report =
    `${found.length} pixels differ (limit ${limit} a kind): ${kinds.flat.length} in flat parts [${sample(kinds.flat)}], ` +
    `${kinds.rounding.length} by rounding, ${kinds.edges.length} across edges [${sample(kinds.edges)}], ` +
    `${kinds.terminator.length} along the terminator [${sample(kinds.terminator)}], ` +
    `${kinds.beyond.length} beyond all that [${sample(kinds.beyond)}]`;
  return { ok, report, ...kinds };
}

// Fails the test unless `picture` is within the tolerance of `reference`,
// keeping both pictures where the failure names them.
export function assertLooksLike(picture, reference, what) {
  const verdict = judge(picture, reference);
  if (!verdict.ok) {
    const kept = keepPictures(what, { page: picture, linux: reference });
    assert.fail(`${what}: ${verdict.report}; pictures in ${kept.join(', ')}`);
  }
}
