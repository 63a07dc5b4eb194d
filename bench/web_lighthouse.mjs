// Lighthouse on the built site, served as a static host serves it (compressed, with cache
// headers: tests/web/browser/static_server.mjs), in Chromium with Lighthouse's mobile preset
// and its simulated throttling. Each category's median over the runs, the first paints and
// the total blocking time, and each goal's verdict. Run by hand:
//   node bench/web_lighthouse.mjs build/web/site [RUNS]
import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';

import { siteSize, startServer } from '../tests/web/browser/static_server.mjs';

const [site, runs = '5'] = process.argv.slice(2);
if (!site) {
  console.error('usage: node bench/web_lighthouse.mjs SITE_FOLDER [RUNS]');
  process.exit(2);
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const server = await startServer(site);
const samples = {};
const add = (name, value) => (samples[name] ||= []).push(value);
try {
  for (let i = 0; i < Number(runs); i++) {
    // A fresh browser each run: nothing kept from the last one (cache, service worker).
    const chrome = await chromeLauncher.launch({
      chromePath: process.env.CHROMIUM || '/usr/bin/chromium',
      chromeFlags: ['--headless=new', '--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage',
                    '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    });
    try {
      const { lhr } = await lighthouse(server.url, { port: chrome.port, logLevel: 'error', output: 'json' });
      for (const [id, category] of Object.entries(lhr.categories)) add(id, Math.round(category.score * 100));
      for (const id of ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time',
                        'speed-index', 'cumulative-layout-shift', 'mainthread-work-breakdown']) {
        add(id, lhr.audits[id].numericValue);
      }
      if (i === 0) {
        const failed = Object.values(lhr.categories).flatMap((c) => c.auditRefs)
          .map((ref) => lhr.audits[ref.id])
          .filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode === 'binary');
        for (const a of failed) console.log(`not passed: ${a.id} (${a.title})`);
        // Where the blocking time comes from: the main thread's long tasks and each script's share.
        for (const t of lhr.audits['long-tasks'].details?.items ?? []) {
          console.log(`long task: ${t.duration.toFixed(0)} ms at ${t.startTime.toFixed(0)} ms, ${t.url}`);
        }
        const lcp = lhr.audits['largest-contentful-paint-element'].details?.items?.[0]?.items?.[0]?.node;
        if (lcp) console.log(`largest paint: ${lcp.snippet}`);
        for (const s of lhr.audits['bootup-time'].details?.items ?? []) {
          console.log(`script: ${s.url} ${s.scripting.toFixed(0)} ms scripting, ${s.scriptParseCompile.toFixed(0)} ms parse`);
        }
      }
    } finally {
      await chrome.kill();
    }
  }
} finally {
  await server.close();
}

for (const [name, xs] of Object.entries(samples)) {
  console.log(`${name.padEnd(26)} median ${median(xs).toFixed(name.includes('layout-shift') ? 3 : 0)}, `
              + `all ${xs.map((x) => x.toFixed(name.includes('layout-shift') ? 3 : 0)).join(' ')}`);
}
const { bytes } = siteSize(site);
const verdict = (ok) => (ok ? 'met    ' : 'NOT met');
const goals = [
  [median(samples.performance) >= 95, `performance ${median(samples.performance)} (goal ≥ 95)`],
  [median(samples['total-blocking-time']) <= 100,
   `total blocking time ${median(samples['total-blocking-time']).toFixed(0)} ms (goal ≤ 100 ms)`],
  ...['accessibility', 'best-practices', 'seo'].map((c) => [median(samples[c]) === 100, `${c} ${median(samples[c])} (goal 100)`]),
  [bytes <= 400 * 1024, `site ${(bytes / 1024).toFixed(1)} KB (goal ≤ 400 KB)`],
];
console.log('\ngoals:');
for (const [ok, text] of goals) console.log(`  ${verdict(ok)}  ${text}`);
