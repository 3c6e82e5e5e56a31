// Where the page's synced frame goes in one browser: a scratch copy of the
// page with a variant of its WebGL use put in front of its own script, each
// frame timed from its animation frame to a one-pixel read, the read alone,
// the frame with WebGL's draws left out, the whole drawing buffer's pixels
// (to hold a variant against the page as built), and, with PERF set, a
// `perf record` of the browser's processes during further synced frames.
//   node bench/profile_page.mjs PAGE.html ENGINE RINGSxSEGMENTS VARIANT[+VARIANT] OUT-DIR
// VARIANT: base, index16, split, piecesN, preserve, desync, lowpower,
// highperf, caveat, antialias, webgl2 (bench/README.md says what each is).
// FRAMES: frames timed (20); PERF=SECONDS records that long into OUT-DIR,
// PERF_WHOLE=1 the whole machine, PERF_DWARF=1 with DWARF unwinding,
// PERF_EVENT another event than the CPU clock.
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { launchBrowser } from '../tools/web/browsers.mjs';
import { descendants, perfSummary, record } from './perf_profile.mjs';

const [pagePath, engine, size, variant, outDir] = process.argv.slice(2);
if (!outDir) {
  console.error('usage: node bench/profile_page.mjs PAGE.html ENGINE RINGSxSEGMENTS VARIANT OUT-DIR');
  process.exit(2);
}
const [rings, segments] = size.split('x').map(Number);
const frames = Number(process.env.FRAMES ?? 20);
const perfSeconds = Number(process.env.PERF ?? 0);

// Each variant runs before the page's script, so that the context it asks
// for is already the variant's.
const pieces = {
  base: '',
  // The layer's 16-bit branch: as many quads a draw as 16 bits index, the
  // attributes' offsets moved for each.
  index16: `{const g=WebGLRenderingContext.prototype.getExtension;
    WebGLRenderingContext.prototype.getExtension=function(n){return n==='OES_element_index_uint'?null:g.call(this,n);};}`,
  // Positions and colours in two buffers of 12 bytes a vertex, split as
  // the layer uploads its interleaved runs.
  split: `{const P=WebGLRenderingContext.prototype, P2=self.WebGL2RenderingContext&&WebGL2RenderingContext.prototype;
    for (const p of [P,P2]) { if(!p) continue;
    const cb=p.createBuffer, bb=p.bindBuffer, bd=p.bufferData, bs=p.bufferSubData, vp=p.vertexAttribPointer;
    p.bindBuffer=function(t,b){ if(t===this.ARRAY_BUFFER) this._run=b; return bb.call(this,t,b); };
    p.bufferData=function(t,s,u){ if(t!==this.ARRAY_BUFFER||typeof s!=='number') return bd.call(this,t,s,u);
      const r=this._run; if(!r._col){ r._col=cb.call(this);} bd.call(this,t,s/2,u); bb.call(this,t,r._col); bd.call(this,t,s/2,u); bb.call(this,t,r); };
    p.bufferSubData=function(t,o,d){ if(t!==this.ARRAY_BUFFER) return bs.call(this,t,o,d);
      const n=d.byteLength/24, src=new Float32Array(d.buffer,d.byteOffset,n*6), pos=new Float32Array(n*3), col=new Float32Array(n*3);
      for(let i=0;i<n;i++){pos[3*i]=src[6*i];pos[3*i+1]=src[6*i+1];pos[3*i+2]=src[6*i+2];col[3*i]=src[6*i+3];col[3*i+1]=src[6*i+4];col[3*i+2]=src[6*i+5];}
      const r=this._run; bs.call(this,t,o/2,pos); bb.call(this,t,r._col); bs.call(this,t,o/2,col); bb.call(this,t,r); };
    p.vertexAttribPointer=function(i,s,ty,no,st,o){ const r=this._run; if(st!==24) return vp.call(this,i,s,ty,no,st,o);
      if(i===0) return vp.call(this,0,s,ty,no,12,o/2);
      bb.call(this,this.ARRAY_BUFFER,r._col); vp.call(this,1,s,ty,no,12,(o-12)/2); bb.call(this,this.ARRAY_BUFFER,r); };
    }}`,
  preserve: 'ATTR.preserveDrawingBuffer=true;',
  desync: 'ATTR.desynchronized=true;',
  lowpower: "ATTR.powerPreference='low-power';",
  highperf: "ATTR.powerPreference='high-performance';",
  caveat: 'ATTR.failIfMajorPerformanceCaveat=true;',
  antialias: 'ATTR.antialias=true;',
  webgl2: 'KIND="webgl2";',
  // Each indexed draw as draws of at most PIECE indices, in the same order
  // (the same triangles, so the same pixels), so that each indexes a small
  // range of vertices.
  pieces: `{for (const p of [WebGLRenderingContext.prototype, self.WebGL2RenderingContext&&WebGL2RenderingContext.prototype]) { if(!p) continue;
    const de=p.drawElements; p.drawElements=function(m,c,t,o){ const b=t===this.UNSIGNED_INT?4:2;
      for(let i=0;i<c;i+=PIECE) de.call(this,m,Math.min(PIECE,c-i),t,o+b*i); };}}`,
};
const piece = /pieces(\d+)/.exec(variant)?.[1] ?? '6144';
const parts = variant.split('+').map((p) => p.replace(/^pieces\d+$/, 'pieces'));
for (const p of parts) if (!(p in pieces)) throw new Error(`no variant ${p}`);
pieces.pieces = pieces.pieces.replace(/PIECE/g, piece);
const preamble = `<script>{let ATTR={}, KIND='webgl';
${parts.filter((p) => /ATTR|KIND/.test(pieces[p])).map((p) => pieces[p]).join('\n')}
const gc=HTMLCanvasElement.prototype.getContext;
HTMLCanvasElement.prototype.getContext=function(k,a){ if(k!=='webgl') return gc.call(this,k,a);
  const gl=gc.call(this,KIND,Object.assign({},a,ATTR)); window.velmoraAttributes=gl&&gl.getContextAttributes();
  if(gl&&KIND==='webgl2'){const ge=gl.getExtension.bind(gl); gl.getExtension=(n)=>n==='OES_element_index_uint'?{}:ge(n);}
  return gl; };}
${parts.filter((p) => !/ATTR|KIND/.test(pieces[p])).map((p) => pieces[p]).join('\n')}
</script>`;
// The copy leaves out the page's Content-Security-Policy, which admits
// only the hashes of the page's own scripts.
const html = readFileSync(pagePath, 'utf8')
  .replace(/<meta http-equiv="Content-Security-Policy"[^>]*>/, '')
  .replace('<head>', '<head>' + preamble);
const scratch = join(outDir, `page-${variant}.html`);
writeFileSync(scratch, html);

const launched = await launchBrowser(engine);
const result = { engine, size, variant };
try {
  const page = await launched.browser.newPage();
  if (engine !== 'webkit') await page.setViewport({ width: 800, height: 600 });
  await page.goto(pathToFileURL(scratch).href);
  await page.waitForFunction(() => typeof GLUT !== 'undefined' && Boolean(GLUT.displayFunc) && Boolean(Module.ctx));
  const keys = [['a', rings - 18], ['b', segments - 36]];
  const measure = async (keys, n, seconds) => {
    const display = getWasmTableEntry(GLUT.displayFunc);
    const gl = Module.ctx;
    const pixel = new Uint8Array(4);
    const read = () => gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
    const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
    const med = (v) => { const s = [...v].sort((a, b) => a - b); return s[s.length >> 1]; };
    for (const [key, count] of keys)
      for (let i = 0; i < count; i++) window.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true }));
    await frame(); await frame(); read();
    for (let i = 0; i < 3; i++) { await frame(); display(); read(); }
    const synced = [], returned = [], readAlone = [], noDraws = [];
    for (let i = 0; i < n; i++) {
      await frame();
      const t0 = performance.now(); display(); const t1 = performance.now(); read();
      const t2 = performance.now(); synced.push(t2 - t0); returned.push(t1 - t0);
    }
    for (let i = 0; i < n; i++) { await frame(); const t0 = performance.now(); read(); readAlone.push(performance.now() - t0); }
    const draws = { drawArrays: gl.drawArrays, drawElements: gl.drawElements };
    gl.drawArrays = gl.drawElements = () => {};
    for (let i = 0; i < n; i++) { await frame(); const t0 = performance.now(); display(); read(); noDraws.push(performance.now() - t0); }
    Object.assign(gl, draws);
    await frame(); display();
    const w = gl.drawingBufferWidth, h = gl.drawingBufferHeight, all = new Uint8Array(w * h * 4);
    gl.readPixels(0, 0, w, h, gl.RGBA, gl.UNSIGNED_BYTE, all);
    let bin = ''; for (let i = 0; i < all.length; i += 8192) bin += String.fromCharCode.apply(null, all.subarray(i, i + 8192));
    const mean = (v) => v.reduce((a, b) => a + b, 0) / v.length;
    return { synced: med(synced), mean: mean(synced), meanNoDraws: mean(noDraws), meanRead: mean(readAlone), returned: med(returned), readAlone: med(readAlone), noDraws: med(noDraws),
      min: Math.min(...synced), max: Math.max(...synced), w, h, pixels: btoa(bin),
      attributes: window.velmoraAttributes, webgl2: typeof WebGL2RenderingContext !== 'undefined' && gl instanceof WebGL2RenderingContext };
  };
  const m = await page.evaluate(measure, keys, frames, 0);
  writeFileSync(join(outDir, `pixels-${engine}-${size}-${variant}.rgba`), Buffer.from(m.pixels, 'base64'));
  delete m.pixels;
  Object.assign(result, m);
  if (perfSeconds > 0) {
    const pids = descendants(process.pid);
    const data = join(outDir, `perf-${engine}-${size}-${variant}.data`);
    // Attached to the browser's processes; or, where perf cannot stay
    // attached to them all (Firefox's at small sizes), the whole machine
    // (PERF_WHOLE=1), its samples kept to them afterwards.
    const done = record(pids, perfSeconds, data);
    const loop = async (seconds) => {
      const display = getWasmTableEntry(GLUT.displayFunc);
      const gl = Module.ctx; const pixel = new Uint8Array(4); let n = 0;
      const end = performance.now() + seconds * 1000;
      while (performance.now() < end) {
        await new Promise((resolve) => requestAnimationFrame(resolve));
        display(); gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel); n++;
      }
      return n;
    };
    result.perfFrames = await page.evaluate(loop, perfSeconds + 1);
    await done;
    result.perfData = data;
    result.profile = perfSummary(data, (result.perfFrames * perfSeconds) / (perfSeconds + 1), pids);
  }
  await page.close();
} finally {
  await launched.close();
}
const base = join(outDir, `pixels-${engine}-${size}-base.rgba`);
if (variant !== 'base') {
  try {
    const a = readFileSync(base), b = readFileSync(join(outDir, `pixels-${engine}-${size}-${variant}.rgba`));
    let differ = 0;
    if (a.length === b.length) for (let i = 0; i < a.length; i += 4) if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) differ++;
    result.pixelsDiffer = a.length === b.length ? differ : 'other size';
  } catch { result.pixelsDiffer = 'no base'; }
}
console.log(JSON.stringify(result));
