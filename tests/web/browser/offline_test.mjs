// Installable and offline: the manifest names the program in German with the desktop's icon;
// after a first visit the service worker keeps the site, so a reload without network opens
// and draws; opened as a local file the page works without the worker; a browser without
// WebAssembly or without JavaScript is told so.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { SITE, TIMEOUT, driverLog, logLines, openPage, useSiteAndBrowser, lacking } from './fixture.mjs';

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
