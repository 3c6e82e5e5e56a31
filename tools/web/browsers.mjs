// The browsers the page is tested and timed in: Chromium and Firefox ESR
// headless, driven through puppeteer-core (Chromium over the DevTools
// protocol, Firefox ESR over WebDriver BiDi), and WebKitGTK's MiniBrowser in
// a window of the X server in DISPLAY (webkit.mjs), all three Debian's. None is
// downloaded: the paths come from PATH or VELMORA_CHROMIUM / VELMORA_FIREFOX
// / VELMORA_MINIBROWSER. Firefox gives WebGL in headless mode only with an X
// server to talk to: the scripts' own Xvfb is in DISPLAY. Chromium draws WebGL
// with SwiftShader, its CPU renderer; Firefox and WebKit with Mesa's
// llvmpipe, as the Linux build.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { launchWebKit } from './webkit.mjs';

function onPath(...names) {
  for (const name of names) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error(`none of ${names.join(', ')} is on PATH`);
}

// Root cannot run Chromium's sandbox; the users of the page are not root.
const asRoot = process.getuid?.() === 0;

// Debian's Chromium, or the one VELMORA_CHROMIUM names.
export function chromiumPath() {
  return process.env.VELMORA_CHROMIUM ?? onPath('chromium', 'chromium-browser');
}

// Chromium's switches for every run here: WebGL in software, and none of
// the browser's own connections, which this machine's closed network refuses.
export function chromiumSwitches() {
  return [
    '--enable-unsafe-swiftshader',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-quic',
    '--no-first-run',
    ...(asRoot ? ['--no-sandbox'] : []),
  ];
}

// `options.webgl === false`: a browser with WebGL turned off, as a user or
// an administrator may have it; `options.density`: WebKit on a screen of
// that density (Chromium's is set for each page); `options.language`: the
// language the browser asks pages for first (navigator.languages), as a
// reader sets it ("de", say).
const launchers = {
  chromium: (profile, options) =>
    puppeteer.launch({
      browser: 'chrome',
      executablePath: chromiumPath(),
      headless: true,
      userDataDir: profile,
      args: [
        ...chromiumSwitches(),
        '--no-default-browser-check',
        ...(options.webgl === false ? ['--disable-webgl', '--disable-3d-apis'] : []),
        ...(options.language ? [`--lang=${options.language}`, `--accept-lang=${options.language}`] : []),
      ],
    }),
  firefox: (profile, options) =>
    puppeteer.launch({
      browser: 'firefox',
      executablePath: process.env.VELMORA_FIREFOX ?? onPath('firefox-esr', 'firefox'),
      headless: true,
      userDataDir: profile,
      extraPrefsFirefox: {
        // No connection of the browser's own while the page is tested.
        'network.captive-portal-service.enabled': false,
        'network.connectivity-service.enabled': false,
        'browser.safebrowsing.update.enabled': false,
        'app.update.enabled': false,
        // Fullscreen at once, with no transition to wait out.
        'full-screen-api.transition-duration.enter': '0 0',
        'full-screen-api.transition-duration.leave': '0 0',
        'full-screen-api.warning.timeout': 0,
        ...(options.webgl === false ? { 'webgl.disabled': true } : {}),
        ...(options.language ? { 'intl.accept_languages': options.language } : {}),
      },
    }),
  // WebKitGTK's MiniBrowser keeps no profile between sessions. Its screen's
  // density is GTK's scale (GDK_SCALE), set as it starts.
  webkit: (profile, options) =>
    launchWebKit({
      args: options.webgl === false ? ['--enable-webgl=false'] : [],
      env: options.density ? { GDK_SCALE: String(options.density) } : {},
    }),
};

// A browser with a profile of its own, removed again by close().
export async function launchBrowser(name, options = {}) {
  const profile = mkdtempSync(join(tmpdir(), `velmora-${name}-`));
  const browser = await launchers[name](profile, options);
  return {
    name,
    browser,
    async close() {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}
