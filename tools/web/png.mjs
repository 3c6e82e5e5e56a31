// PNG for the drivers and their users: pngjs, and a picture read from PNG
// as { width, height, rgba }.
import { PNG } from 'pngjs';

export { PNG };

export function decodePng(buffer) {
  const png = PNG.sync.read(buffer);
  return { width: png.width, height: png.height, rgba: png.data };
}
