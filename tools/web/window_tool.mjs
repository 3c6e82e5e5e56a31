// The window tool (tools/xtool.cpp, velmora_xtool) from Node.js: X input
// through XTest and windows' pictures on the X server in DISPLAY. Its path
// is VELMORA_XTOOL, which scripts/web.sh and scripts/bench.sh set.
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';

const run = promisify(execFile);

export function windowTool(...args) {
  const tool = process.env.VELMORA_XTOOL;
  if (!tool) throw new Error('VELMORA_XTOOL is not set: run through scripts/web.sh or scripts/bench.sh');
  return run(tool, args, { timeout: 60000 });
}
