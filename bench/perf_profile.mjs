// Linux perf for the benchmark's profiles: records a set of processes (or
// the whole machine) at 997 Hz on the CPU clock with call chains, and sums
// the samples as CPU milliseconds per frame by thread, library and kernel
// cause. Shared by bench/profile_page.mjs and bench/drag_fps.mjs.
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';

// The processes started under root, root left out (the browser's, for a
// driver that launched it).
export function descendants(root) {
  const table = execFileSync('ps', ['-e', '-o', 'pid=,ppid='], { encoding: 'utf8' })
    .trim().split('\n').map((l) => l.trim().split(/\s+/).map(Number));
  const found = [root];
  for (let grew = true; grew; ) {
    grew = false;
    for (const [pid, ppid] of table) if (found.includes(ppid) && !found.includes(pid)) { found.push(pid); grew = true; }
  }
  return found.filter((p) => p !== root && existsSync(`/proc/${p}`));
}

// Starts `perf record` of pids for seconds into data; resolves when it has
// ended. PERF_WHOLE=1 records the whole machine (perf attached to many
// processes can drop out), PERF_DWARF=1 unwinds by DWARF, PERF_EVENT names
// another event than the CPU clock.
export function record(pids, seconds, data) {
  const target = process.env.PERF_WHOLE === '1' ? ['-a'] : ['-p', pids.join(',')];
  const perf = spawn('perf', ['record', '-q', ...(process.env.PERF_EVENT ? ['-e', process.env.PERF_EVENT] : []), '-F', '997',
    ...(process.env.PERF_DWARF ? ['--call-graph', 'dwarf,16384'] : ['-g']), '-o', data, ...target, '--', 'sleep', String(seconds)],
  { stdio: ['ignore', 'inherit', 'inherit'] });
  return new Promise((resolve) => perf.on('exit', resolve));
}

// CPU ms per frame by thread (llvmpipe's and SwiftShader's numbered
// threads taken together; each with its process's kind, as Chromium's
// main threads are all named after the program), by the library its samples were in, and the
// kernel's part by what brought the thread there (the first kernel entry
// point on its stack that names a kind); parts under 3 % of a thread are
// left out. A thread of one id also gets its time off the CPU: the gaps
// of 2 ms or more between its samples (1 ms apart while it runs). With
// PERF_WHOLE, only pids' samples count.
const kernelKinds = [
  ['exc_page_fault', 'page faults'], ['munmap', 'munmap'], ['vm_mmap_pgoff', 'mmap'], ['madvise', 'madvise'],
  ['futex', 'futex'], ['schedule', 'schedule'], ['poll', 'poll'], ['sendmsg', 'socket'], ['recvmsg', 'socket'],
];
const kind = (pid) => {
  try {
    const line = readFileSync(`/proc/${pid}/cmdline`, 'utf8');
    return /--type=([^\s\0]+)/.exec(line)?.[1] ?? (/-contentproc/.test(line) ? 'content' : '');
  } catch {
    return '';
  }
};
export function perfSummary(data, frames, pids) {
  const only = process.env.PERF_WHOLE === '1' ? ['--pid', pids.join(',')] : [];
  const script = execFileSync('perf', ['script', '-i', data, ...only, '-F', 'comm,pid,tid,time,ip,sym,dso'], {
    encoding: 'utf8', maxBuffer: 1 << 30, stdio: ['ignore', 'pipe', 'ignore'],
  });
  const threads = new Map();
  const kinds = new Map();
  const add = (map, key) => map.set(key, (map.get(key) ?? 0) + 1);
  for (const sample of script.split('\n\n')) {
    const lines = sample.trim().split('\n').map((l) => l.trim()).filter(Boolean);
    if (lines.length < 2) continue;
    const [, comm, pid, tid, time] = /^(.*?)\s+(\d+)\/(\d+)\s+([\d.]+):?$/.exec(lines[0]) ?? [, lines[0]];
    kinds.set(pid, kinds.get(pid) ?? kind(pid));
    const where = [kinds.get(pid), pid === tid ? 'main' : ''].filter(Boolean).join(' ');
    const name = comm.replace(/^(llvmpipe-|Thread<)\d+>?$/, '$1N') + (where ? ` (${where})` : '');
    const dso = (/\(([^)]*)\)\s*$/.exec(lines[1])?.[1] ?? '?').split('/').pop().replace(/^perf-\d+\.map$/, '[JIT]');
    const thread = threads.get(name) ?? { samples: 0, dsos: new Map(), kernel: new Map(), tids: new Set(), off: 0 };
    threads.set(name, thread);
    thread.samples++;
    thread.tids.add(tid);
    if (thread.last !== undefined && time - thread.last >= 0.002) thread.off += time - thread.last;
    thread.last = Number(time);
    add(thread.dsos, dso);
    if (dso.includes('kernel')) add(thread.kernel, kernelKinds.find(([k]) => sample.includes(k))?.[1] ?? 'other');
  }
  const ms = (samples) => Math.round((100000 * samples) / 997 / frames) / 100;
  const top = (map, of) => [...map].filter(([, n]) => n >= 0.03 * of).sort((a, b) => b[1] - a[1]).map(([k, n]) => [k, ms(n)]);
  return [...threads].sort((a, b) => b[1].samples - a[1].samples).slice(0, 8)
    .map(([name, t]) => ({ thread: name, ms: ms(t.samples), ...(t.tids.size === 1 ? { offMs: ms(t.off * 997) } : {}),
      dsos: top(t.dsos, t.samples), kernel: top(t.kernel, t.samples) }));
}
