// Measures, not tests: the page's total download and the time from navigation start to the
// drawn default figure in headless Chromium, each load in a fresh browser context (no cache),
// against the load of an empty page from a server of the same kind, alternating with it.
// Beside the wall-clock times it reports the renderer main thread's busy time up to the drawn
// figure, which a busy machine inflates far less. It ends with each goal's verdict: the load
// at most twice the empty page's, the site at most 400 KB with its service worker.
//   node measure_load.mjs SITE_FOLDER [LOADS]
import { statSync } from 'node:fs';
import path from 'node:path';

import { launchBrowser } from './fixture.mjs';
import { siteSize, startEmptyPageServer, startServer } from './static_server.mjs';

const [site, loads = '15'] = process.argv.slice(2);
if (!site) {
  console.error('usage: node measure_load.mjs SITE_FOLDER [LOADS]');
  process.exit(2);
}

const server = await startServer(site);
const emptyServer = await startEmptyPageServer();
const browser = await launchBrowser();
const samples = { scripts: [], core: [], drawn: [], painted: [], busy: [], empty: [] };
let bytes = 0;
try {
  for (let i = 0; i < Number(loads); i++) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    server.requests.length = 0;
    await page.goto(server.url);
    await page.waitForSelector('html[data-ready="true"]');
    // The figure is on screen after the next frame.
    const t = await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => {
      const at = (name) => performance.getEntriesByName(name)[0].startTime;
      resolve({ scripts: at('spiegelung-scripts'), core: at('spiegelung-core'),
                drawn: at('spiegelung-drawn'), painted: performance.now() });
    })));
    const metrics = await page.metrics();
    t.busy = metrics.TaskDuration * 1000;
    // What one load asked for, each file once (the service worker asks for the site's files
    // again to keep them); missing files, such as a favicon, count nothing.
    bytes = [...new Set(server.requests)].reduce((n, p) => {
      try {
        return n + statSync(path.join(site, p === '/' ? 'index.html' : p)).size;
      } catch {
        return n;
      }
    }, 0);
    await context.close();

    const emptyContext = await browser.createBrowserContext();
    const empty = await emptyContext.newPage();
    await empty.goto(emptyServer.url, { waitUntil: 'load' });
    t.empty = await empty.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => {
      resolve(performance.getEntriesByType('navigation')[0].loadEventEnd);
    })));
    await emptyContext.close();
    for (const k of Object.keys(samples)) samples[k].push(t[k]);
  }
} finally {
  await browser.close();
  await server.close();
  await emptyServer.close();
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const { files, bytes: total } = siteSize(site);
console.log(`site folder: ${files} files, ${total} bytes (${(total / 1024).toFixed(1)} KB); `
            + `one load asked for ${bytes} bytes`);
for (const [k, xs] of Object.entries(samples)) {
  console.log(`${k.padEnd(8)} median ${median(xs).toFixed(1)} ms, min ${Math.min(...xs).toFixed(1)} ms (${xs.length} loads)`);
}
const ratio = median(samples.drawn) / median(samples.empty);
const verdict = (ok) => (ok ? 'met    ' : 'NOT met');
console.log('\ngoals:');
console.log(`  ${verdict(ratio <= 2)}  drawn figure / empty page, medians: ${ratio.toFixed(2)}× (goal ≤ 2×)`);
console.log(`  ${verdict(total <= 400 * 1024)}  site with the service worker: ${(total / 1024).toFixed(1)} KB (goal ≤ 400 KB)`);
