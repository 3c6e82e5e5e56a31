// Lighthouse on the page as a visitor gets it: served from 127.0.0.1, in
// Debian's Chromium, on Lighthouse's mobile profile (a mid-range phone, a
// slow network and a CPU slowed four times, simulated) and its desktop one.
// Prints the four scores, the start's blocking time and its long tasks, and
// where the main thread's time at the start goes (by kind, and by script),
// and writes the table into bench/README.md between its markers.
//   node bench/web/lighthouse.mjs PAGE.html README.md
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';
import desktopConfig from 'lighthouse/core/config/desktop-config.js';
import { chromiumPath, chromiumSwitches } from '../../tools/web/browsers.mjs';
import { servePage } from '../../tools/web/server.mjs';
import { writeBetweenMarkers } from '../readme_markers.mjs';

const [pagePath, readmePath] = process.argv.slice(2);
if (!pagePath || !readmePath) {
  console.error('usage: node bench/web/lighthouse.mjs PAGE.html README.md');
  process.exit(2);
}

async function audit(url, formFactor) {
  const profile = mkdtempSync(join(tmpdir(), 'velmora-lighthouse-'));
  const chrome = await chromeLauncher.launch({
    chromePath: chromiumPath(),
    userDataDir: profile,
    chromeFlags: ['--headless=new', ...chromiumSwitches()],
  });
  try {
    const options = {
      port: chrome.port,
      output: 'json',
      logLevel: 'error',
      onlyCategories: ['performance', 'accessibility', 'best-practices', 'seo'],
    };
    const result = await lighthouse(url, options, formFactor === 'desktop' ? desktopConfig : undefined);
    return result.lhr;
  } finally {
    await chrome.kill();
    rmSync(profile, { recursive: true, force: true });
  }
}

const score = (lhr, id) => Math.round(lhr.categories[id].score * 100);
const ms = (value) => `${Math.round(value)} ms`;

function summary(lhr, formFactor) {
  const audits = lhr.audits;
  const longTasks = (audits['long-tasks']?.details?.items ?? []).map((task) => task.duration);
  const work = (audits['mainthread-work-breakdown']?.details?.items ?? [])
    .filter((item) => item.duration >= 10)
    .map((item) => `${item.groupLabel} ${ms(item.duration)}`);
  const scripts = (audits['bootup-time']?.details?.items ?? []).map(
    (item) => `${item.url.replace(/^http:\/\/127\.0\.0\.1:\d+\//, '')}: evaluation ${ms(item.scripting)}, parse and compile ${ms(item.scriptParseCompile)}`,
  );
  // What costs points, outside performance: the audits that failed.
  const failed = [];
  for (const id of ['accessibility', 'best-practices', 'seo']) {
    for (const ref of lhr.categories[id].auditRefs) {
      const result = audits[ref.id];
      if (ref.weight > 0 && result.score !== null && result.score < 1) failed.push(`${ref.id} (${lhr.categories[id].title})`);
    }
  }
  return {
    formFactor,
    failed,
    performance: score(lhr, 'performance'),
    accessibility: score(lhr, 'accessibility'),
    bestPractices: score(lhr, 'best-practices'),
    seo: score(lhr, 'seo'),
    blocking: audits['total-blocking-time'].numericValue,
    longTasks,
    work,
    scripts,
    version: lhr.lighthouseVersion,
    browser: lhr.environment?.hostUserAgent ?? '',
  };
}

const server = await servePage(pagePath);
const runs = [];
try {
  for (const formFactor of ['desktop', 'mobile']) runs.push(summary(await audit(server.url, formFactor), formFactor));
} finally {
  server.close();
}

const browser = /Chrome\/([\d.]+)/.exec(runs[0].browser)?.[1] ?? '';
const lines = [
  `Lighthouse ${runs[0].version} on the page served from 127.0.0.1, in Chromium ${browser} (headless, WebGL by`,
  "SwiftShader), on Lighthouse's desktop and mobile profiles (the mobile one simulates a CPU four times",
  'slower and a slow network):',
  '',
  '| profile | performance | accessibility | best practices | SEO | blocking at the start | long tasks |',
  '|---|---|---|---|---|---|---|',
  ...runs.map(
    (r) =>
      `| ${r.formFactor} | ${r.performance} | ${r.accessibility} | ${r.bestPractices} | ${r.seo} | ${ms(r.blocking)} | ${r.longTasks.map(ms).join(', ') || 'none'} |`,
  ),
  '',
  ...runs.map((r) => `- The main thread at the start, ${r.formFactor}: ${r.work.join(', ')}; by script: ${r.scripts.join('; ') || 'none over its threshold'}.`),
  ...runs.map((r) => `- Failed audits, ${r.formFactor}: ${r.failed.join(', ') || 'none'}.`),
];
const table = lines.join('\n');
console.log(table);
writeBetweenMarkers(readmePath, 'lighthouse', table);
