// Installable and offline: the manifest names the program in German with the desktop's icon;
// after a first visit the service worker keeps the site, so a reload without network opens
// and draws; a new build of the site replaces the kept files; opened as a local file the page works without the worker; a browser without
// WebAssembly or without JavaScript is told so.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { describe } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { promisify } from 'node:util';

import {
  SITE, TIMEOUT, driverLog, expectSoon, lacking, logLines, openPage, useSiteAndBrowser,
} from './fixture.mjs';
import { test } from './cases.mjs';
import { startServer } from './static_server.mjs';

const env = useSiteAndBrowser();

describe('installable', () => {
  test('the manifest: German name, the desktop\'s icon, theme colour', async () => {
    const page = await openPage(env.browser, env.server.url);
    const href = await page.$eval('link[rel=manifest]', (l) => l.href);
    const manifest = JSON.parse(await (await fetch(href)).text());
    assert.equal(manifest.name, 'Spiegelung');
    assert.equal(manifest.lang, 'de');
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
    assert.equal(await readFile(path.join(SITE, manifest.icons[0].src), 'utf8'),
                 await readFile(new URL('../../../data/icons/spiegelung.svg', import.meta.url), 'utf8'));
    await page.close();
  });
});

describe('offline', () => {
  test('after a first visit the page reloads and draws without network', { skip: lacking('offline') }, async () => {
    const context = await env.browser.createBrowserContext();
    const page = await context.newPage();
    page.setDefaultTimeout(TIMEOUT);
    await page.goto(env.server.url);
    await page.waitForSelector('html[data-ready="true"]');
    await page.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.ready;
      return registration.active && registration.active.state === 'activated'
        && (await caches.keys()).some((n) => n.startsWith('spiegelung-'));
    }, { timeout: TIMEOUT }).catch((error) => { throw new Error(`waiting for the service worker: ${error.message}`); });
    const cacheName = await page.evaluate(async () => (await caches.keys()).find((n) => n.startsWith('spiegelung-')));
    // The cache's name is the one the build wrote into the worker.
    assert.ok((await readFile(path.join(SITE, 'sw.js'), 'utf8')).includes(`'${cacheName}'`));

    await page.setOfflineMode(true);
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    const decimal = await page.evaluate(() => window.spiegelung.program.statusText(2).slice(-3, -2));
    assert.deepEqual(await logLines(page), await driverLog(['--dezimal', decimal]));
    await page.setOfflineMode(false);
    await context.close();
  });

  test('a new build of the site replaces the kept files', { skip: lacking('offline') }, async () => {
    // A copy of the site to build anew: one page file changed and the worker written again, as
    // the build does. The server lets the browser keep files for an hour: the new worker must
    // still keep the new ones.
    const folder = await mkdtemp(path.join(os.tmpdir(), 'spiegelung-site-'));
    const server = await startServer(folder, 0, { keepFor: 3600 });
    try {
      await cp(SITE, folder, { recursive: true });
      const context = await env.browser.createBrowserContext();
      const page = await context.newPage();
      page.setDefaultTimeout(TIMEOUT);
      // The worker in charge and the files it keeps.
      const kept = () => page.evaluate(async () => ({
        worker: (await navigator.serviceWorker.getRegistration())?.active?.state,
        caches: (await caches.keys()).filter((n) => n.startsWith('spiegelung-')),
      }));
      const built = async () => ({
        worker: 'activated',
        caches: [/const CACHE = '([^']+)'/.exec(await readFile(path.join(folder, 'sw.js'), 'utf8'))[1]],
      });
      const marker = () => page.evaluate(() => document.querySelector('meta[name="spiegelung-test-build"]')?.content ?? null);
      await page.goto(server.url);
      await page.waitForSelector('html[data-ready="true"]');
      await expectSoon(kept, await built(), 'the first build\'s files kept');

      const index = path.join(folder, 'index.html');
      await writeFile(index, (await readFile(index, 'utf8'))
        .replace('<head>', '<head>\n<meta name="spiegelung-test-build" content="2">'));
      await promisify(execFile)(process.env.CMAKE || 'cmake', [
        `-DSITE=${folder}`, `-DTEMPLATE=${fileURLToPath(new URL('../../../web/sw.js.in', import.meta.url))}`,
        '-P', fileURLToPath(new URL('../../../web/service_worker.cmake', import.meta.url))], { timeout: TIMEOUT });
      const second = await built();
      // The next visit finds the new worker; it keeps the new files and drops the old ones.
      await page.reload();
      await page.waitForSelector('html[data-ready="true"]');
      await expectSoon(kept, second, 'only the new build\'s files kept');

      await page.setOfflineMode(true);
      await page.reload();
      await page.waitForSelector('html[data-ready="true"]');
      assert.equal(await marker(), '2', 'the new build\'s page, without network');
      await page.setOfflineMode(false);
      await context.close();
    } finally {
      await server.close();
      await rm(folder, { recursive: true, force: true });
    }
  });

  test('opened as a local file the page works without the worker', async () => {
    const page = await env.browser.newPage();
    page.setDefaultTimeout(TIMEOUT);
    const errors = [];
    page.on('pageerror', (error) => errors.push(error));
    await page.goto(pathToFileURL(path.join(SITE, 'index.html')).href);
    await page.waitForSelector('html[data-ready="true"]');
    assert.ok((await logLines(page)).length > 0);
    assert.equal(await page.evaluate(() => navigator.serviceWorker?.controller ?? null), null);
    assert.deepEqual(errors, []);
    await page.close();
  });
});

describe('where the program cannot run', () => {
  test('without WebAssembly a German message says so', { skip: lacking('scriptFirst') }, async () => {
    const page = await env.browser.newPage();
    page.setDefaultTimeout(TIMEOUT);
    await page.evaluateOnNewDocument(() => { delete globalThis.WebAssembly; });
    await page.goto(env.server.url);
    await page.waitForFunction(() => document.querySelector('.load-error'), { timeout: TIMEOUT })
      .catch((error) => { throw new Error(`waiting for the message: ${error.message}`); });
    assert.match(await page.$eval('.load-error', (p) => p.textContent), /Ihm fehlt WebAssembly/);
    await page.close();
  });

  test('without JavaScript the <noscript> text shows', { skip: lacking('scriptOff') }, async () => {
    const page = await env.browser.newPage();
    await page.setJavaScriptEnabled(false);
    await page.goto(env.server.url);
    const text = await page.$eval('noscript', (n) => n.textContent);
    assert.match(text, /braucht JavaScript/);
    await page.close();
  });
});
