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
