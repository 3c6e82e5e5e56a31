// WebGL's calls that upload, draw or change the shader program, counted on
// the page's own context by wrapping its functions, with the bytes that the
// uploads send and the page's frames: for the web tests and the benchmark.
// countWebglCalls runs in the page (page.evaluate(countWebglCalls)); then
// window.velmoraWebglCounts() there answers the counts since its last call.
export function countWebglCalls() {
  const gl = Module.ctx;
  const names = ['bufferData', 'bufferSubData', 'drawArrays', 'drawElements', 'useProgram', 'linkProgram'];
  const counts = {};
  const reset = () => {
    for (const name of [...names, 'uploadBytes', 'frames']) counts[name] = 0;
  };
  for (const name of names) {
    const call = gl[name];
    gl[name] = function (...args) {
      counts[name] += 1;
      // The data of bufferData (a view, or only a size) and of bufferSubData.
      const data = name === 'bufferData' ? args[1] : name === 'bufferSubData' ? args[2] : null;
      if (data && data.byteLength !== undefined) counts.uploadBytes += data.byteLength;
      return call.apply(gl, args);
    };
  }
  const display = VelmoraCalls.display;
  VelmoraCalls.display = function () {
    counts.frames += 1;
    return display.apply(this, arguments);
  };
  window.velmoraWebglCounts = () => {
    const now = { ...counts, uploads: counts.bufferData + counts.bufferSubData, draws: counts.drawArrays + counts.drawElements };
    reset();
    return now;
  };
  reset();
}

// The bytes of WebGL's buffers that the page holds, kept from the page's
// start by wrapping WebGL's prototype: countWebglBuffers runs before the
// page (evaluateOnNewDocument); then window.velmoraWebglBytes() there
// answers the bytes held now and the most held at once since its last call
// (`peak`), of vertices and indices apart.
export function countWebglBuffers() {
  const prototype = WebGLRenderingContext.prototype;
  const sizes = new Map(); // buffer -> [bytes, target]
  const bound = new Map(); // target -> buffer
  let held = 0;
  let peak = 0;
  const wrap = (name, after) => {
    const call = prototype[name];
    prototype[name] = function (...args) {
      const result = call.apply(this, args);
      after.call(this, args);
      return result;
    };
  };
  const resize = (buffer, bytes, target) => {
    held -= sizes.has(buffer) ? sizes.get(buffer)[0] : 0;
    if (bytes === null) sizes.delete(buffer);
    else sizes.set(buffer, [bytes, target]);
    held += bytes ?? 0;
    peak = Math.max(peak, held);
  };
  wrap('bindBuffer', function ([target, buffer]) {
    bound.set(target, buffer);
  });
  wrap('bufferData', function ([target, data]) {
    // A size, or the data's bytes: those asked for (WebGL's error is the
    // page's to read).
    const buffer = bound.get(target);
    if (buffer) resize(buffer, typeof data === 'number' ? data : data.byteLength, target);
  });
  wrap('deleteBuffer', function ([buffer]) {
    if (sizes.has(buffer)) resize(buffer, null);
    for (const [target, b] of bound) if (b === buffer) bound.delete(target);
  });
  window.velmoraWebglBytes = () => {
    let vertices = 0;
    let indices = 0;
    for (const [bytes, target] of sizes.values()) {
      if (target === WebGLRenderingContext.ELEMENT_ARRAY_BUFFER) indices += bytes;
      else vertices += bytes;
    }
    const answer = { held, peak, vertices, indices };
    peak = held;
    return answer;
  };
}
