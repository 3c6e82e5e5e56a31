import { Builder } from 'selenium-webdriver';
import { spawn, execFileSync } from 'node:child_process';
import { pathToFileURL } from 'node:url';
const port = 4444 + Math.floor(Math.random() * 1000);
const driverProcess = spawn('WebKitWebDriver', [`--port=${port}`], { stdio: ['ignore', 'inherit', 'inherit'] });
await new Promise((r) => setTimeout(r, 500));
let t0 = Date.now();
const driver = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
  browserName: 'MiniBrowser',
  'webkitgtk:browserOptions': { binary: '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser', args: ['--automation'] },
}).build();
console.log('session ms', Date.now() - t0);
t0 = Date.now();
await driver.get(pathToFileURL(process.env.VELMORA_PAGE).href);
console.log('get ms', Date.now() - t0);
await new Promise((r) => setTimeout(r, 1000));
console.log(execFileSync('sh', ['-c', 'xwininfo -root -tree | grep -v "has no name" | head -30']).toString());
await driver.quit();
driverProcess.kill();
