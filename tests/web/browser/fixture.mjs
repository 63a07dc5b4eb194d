// What every browser test needs: a static server of its own for the built site on 127.0.0.1,
// a headless browser (Chromium or Firefox through puppeteer-core, WebKitGTK through WebDriver;
// SPIEGEL_ENGINE chooses), the page opened in a chosen language, and the headless driver for the
// values to compare with.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { after, before } from 'node:test';
import { isDeepStrictEqual, inspect, promisify } from 'node:util';

import puppeteer from 'puppeteer-core';

import { startServer } from './static_server.mjs';
import { launchWebKit } from './webkit_browser.mjs';

export const SITE = process.env.SPIEGEL_SITE;
export const KONSTRUKTION = process.env.KONSTRUKTION;
export const ENGINE = process.env.SPIEGEL_ENGINE || 'chromium';

// What a test needs beyond the page and real mouse and keyboard input, and the engines whose
// automation cannot give it. Such a test is skipped there, saying why.
const LACKING = {
  touch: { webkit: 'WebKitGTK\'s WebDriver turns touch actions into mouse events' },
  coarsePointer: { webkit: 'WebDriver cannot make the pointer coarse' },
  pen: {
    firefox: 'Firefox\'s WebDriver has no pointer moves for a pen (BiDi: "Unimplemented")',
    webkit: 'WebKitGTK\'s WebDriver turns pen actions into mouse events',
  },
  narrowWindow: { webkit: 'a WebKitGTK window is at least 447 px wide' },
  pixelRatio: { webkit: 'WebDriver cannot set the device pixel ratio' },
  downloads: { webkit: 'WebDriver cannot catch downloads' },
  wheel: { webkit: 'WebKitGTK\'s WebDriver delivers wheel actions late and merged' },
  dropFile: { firefox: 'only Chromium\'s protocol drops a file', webkit: 'only Chromium\'s protocol drops a file' },
  clipboard: { webkit: 'WebDriver cannot grant clipboard reading' },
  clipboardImage: {
    firefox: 'Firefox gives the automation no image back from the clipboard',
    webkit: 'WebDriver cannot grant clipboard reading',
  },
  zoomedSizes: { webkit: 'WebKit reports the sizes of CSS-zoomed elements unzoomed' },
  elementShot: { webkit: 'WebKitGTK\'s element screenshots come out black' },
  offline: { webkit: 'WebDriver cannot take the network away' },
  scriptOff: {
    firefox: 'Firefox\'s automation cannot switch scripts off for a page',
    webkit: 'WebDriver cannot switch scripts off',
  },
  scriptFirst: { webkit: 'WebDriver cannot run a script before the page\'s' },
};

// For a test's options: `{ skip: lacking('touch') }` skips it where the engine cannot do that.
export function lacking(...needs) {
  const reasons = needs.map((need) => LACKING[need][ENGINE]).filter(Boolean);
  return reasons.length ? reasons.join(' and ') : false;
}

// Every wait is bounded; a dialog left open fails a test instead of hanging it.
export const TIMEOUT = 15000;

// The static server and the browser a test file shares among its tests, started before the
// first test and stopped after the last: `env.server`, `env.browser`.
export function useSiteAndBrowser() {
  const env = { server: null, browser: null };
  before(async () => {
    env.server = await startServer(SITE);
    env.browser = await launchBrowser();
  });
  after(async () => {
    await env.browser?.close();
    await env.server?.close();
  });
  return env;
}

// Reads `read()` until `holds(value)`, at most `timeout` ms; a read that throws counts as not
// holding yet.
async function poll(read, holds, timeout) {
  const start = Date.now();
  let seen;
  for (;;) {
    try {
      seen = await read();
      if (holds(seen)) return { ok: true, seen };
    } catch (error) {
      seen = error;
    }
    if (Date.now() - start >= timeout) return { ok: false, seen, waited: Date.now() - start };
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
}

const shown = (value) => (value instanceof Error ? `${value.name}: ${value.message}` : inspect(value));

// Waits until `read()` deep-equals `expected`: the state an event leads to, which the page (or
// the browser) may reach a task or a frame later. Fails naming what it waited for and the last
// value seen.
export async function expectSoon(read, expected, what, { timeout = TIMEOUT } = {}) {
  const { ok, seen, waited } = await poll(read, (v) => isDeepStrictEqual(v, expected), timeout);
  if (ok) return seen;
  throw new assert.AssertionError({
    message: `waited ${waited} ms for ${what}: expected ${inspect(expected)}, last seen ${shown(seen)}`,
    actual: seen, expected, operator: 'deepStrictEqual',
  });
}

// Like expectSoon, for a state that is a condition on the value read; returns that value.
export async function expectSoonThat(read, holds, what, { timeout = TIMEOUT } = {}) {
  const { ok, seen, waited } = await poll(read, holds, timeout);
  if (ok) return seen;
  throw new assert.AssertionError({
    message: `waited ${waited} ms for ${what}, last seen ${shown(seen)}`,
    actual: seen, operator: 'expectSoonThat',
  });
}

const COMMON_LAUNCH = { headless: true, protocolTimeout: 60000, timeout: TIMEOUT };

function launchFirefox(prefs = {}) {
  return puppeteer.launch({
    ...COMMON_LAUNCH, browser: 'firefox', executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
    // Lets the page read the clipboard without asking, as Chromium's permission does.
    extraPrefsFirefox: { 'dom.events.testing.asyncClipboard': true, ...prefs },
  });
}

// Firefox's touch emulation leaves the pointer fine for CSS; a coarse pointer (and the scroll
// bars over the page that touch screens have) come only from preferences, for a whole browser.
// Touch pages open in a second Firefox started with them.
const touchBrowsers = new WeakMap();
function browserFor(browser, touch) {
  if (!touch || ENGINE !== 'firefox') return browser;
  if (!touchBrowsers.has(browser)) {
    const touchBrowser = launchFirefox({
      'ui.primaryPointerCapabilities': 1, 'ui.allPointerCapabilities': 1, 'ui.useOverlayScrollbars': 1,
    });
    touchBrowsers.set(browser, touchBrowser);
    const close = browser.close.bind(browser);
    browser.close = async () => {
      await (await touchBrowser).close();
      await close();
    };
  }
  return touchBrowsers.get(browser);
}

export function launchBrowser() {
  const common = COMMON_LAUNCH;
  switch (ENGINE) {
    case 'chromium':
      return puppeteer.launch({
        ...common,
        executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
        // CI runs as root, where Chromium's sandbox cannot start.
        args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage', '--font-render-hinting=none'],
      });
    case 'firefox':
      return launchFirefox();
    case 'webkit':
      return launchWebKit({ timeout: TIMEOUT });
    default:
      throw new Error(`SPIEGEL_ENGINE=${ENGINE}: chromium, firefox or webkit`);
  }
}

// A new tab whose page sees `locale` as the browser's language.
export async function newPage(browser, { locale = 'de-DE' } = {}) {
  if (ENGINE === 'webkit') return browser.newPage({ locale }); // a browser process per language
  const page = await browser.newPage();
  page.setDefaultTimeout(TIMEOUT);
  page.setDefaultNavigationTimeout(TIMEOUT);
  if (ENGINE === 'chromium') {
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setLocaleOverride', { locale });
  } else {
    await page.browser().connection.send('emulation.setLocaleOverride', { locale, contexts: [page.mainFrame()._id] });
  }
  return page;
}

// A pen pressed at the first of `points` (page pixels), moved through the others and lifted,
// through the browser's own input as a tablet's digitizer reports it.
export async function penStroke(page, points) {
  if (lacking('pen')) throw new Error(lacking('pen'));
  const cdp = await page.createCDPSession();
  const send = (type, [x, y], buttons) => cdp.send('Input.dispatchMouseEvent', {
    type, x, y, button: 'left', buttons, clickCount: 1, pointerType: 'pen', force: 0.5,
  });
  await send('mousePressed', points[0], 1);
  for (const point of points.slice(1)) await send('mouseMoved', point, 1);
  await send('mouseReleased', points.at(-1), 0);
  await cdp.detach();
}

// Lets the page's downloads land in `folder`.
export async function catchDownloads(page, folder) {
  if (lacking('downloads')) throw new Error(lacking('downloads'));
  if (ENGINE === 'chromium') {
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
  } else {
    await page.browser().connection.send('browser.setDownloadBehavior', {
      downloadBehavior: { type: 'allowed', destinationFolder: folder },
    });
  }
}

// Names of the files a download writes before it is finished.
export const isPartialDownload = (name) => /\.(crdownload|part)$/.test(name);

// Lets pages of `origin` read and write the clipboard.
export async function allowClipboard(browser, origin) {
  if (ENGINE !== 'chromium') return; // Firefox: the testing preference set at launch
  await browser.defaultBrowserContext().overridePermissions(origin,
    ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
}

// Opens the page with the browser language `locale` at a screen size (a touch device where
// `touch` is set) and waits for the default figure.
export async function openPage(browser, url, options = {}) {
  try {
    return await openPageOnce(browser, url, options);
  } catch (error) {
    // WebKitGTK's web process has been seen to crash inside its JavaScript engine while a page
    // loads, under load; its WebDriver session is then gone. Such a page is opened once more,
    // said on stderr; a second crash fails the test, and nothing after the load is retried.
    if (ENGINE !== 'webkit' || !/invalid session id/.test(error.message)) throw error;
    process.stderr.write(`WebKitGTK lost the page while it loaded ${url}: opening it once more\n`);
    return openPageOnce(browser, url, options);
  }
}

async function openPageOnce(browser, url, {
  locale = 'de-DE', scale = 1, width = 1100, height = 720, touch = false,
} = {}) {
  const page = await newPage(await browserFor(browser, touch), { locale });
  try {
    const errors = [];
    page.on('pageerror', (error) => errors.push(error));
    page.errors = errors;
    await page.setViewport({ width, height, deviceScaleFactor: scale, hasTouch: touch, isMobile: touch });
    await page.goto(url);
    await page.waitForSelector('html[data-ready="true"]');
  } catch (error) {
    await page.close().catch(() => {});
    throw error;
  }
  return page;
}

export function logLines(page) {
  return page.$eval('#reLog', (log) => (log.value === '' ? [] : log.value.split('\n')));
}

// The status panels a scene and its view own: the view's three and the two after them. The
// last panel reads out where the pointer rests, which the machine's pointer decides, not the
// test: see pointerReadout.
export function statusTexts(page) {
  return page.$$eval('#StatusBar .status', (panels) => panels.slice(0, 5).map((p) => p.textContent));
}

// The pointer read-out (the status bar's last panel).
export function pointerReadout(page) {
  return page.$eval('#StatusBar .status:last-child', (panel) => panel.textContent);
}

// The picture's pixels, to tell whether anything was drawn.
export function picturePixels(page) {
  return page.$eval('#bild', (canvas) => canvas.toDataURL());
}

// Replaces a field's text the way a user does: select all, type.
export async function typeInto(page, selector, text) {
  await page.click(selector, { clickCount: 3 });
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyA');
  await page.keyboard.up('Control');
  if (text === '') await page.keyboard.press('Backspace');
  else await page.keyboard.type(text);
}

// The open message box's text, or null when none is open.
export function openMessage(page) {
  return page.$eval('#messageBox', (box) => (box.open ? box.querySelector('#messageText').textContent : null));
}

// Waits for the message box, returns its text and closes it with its OK button.
export async function answerMessage(page) {
  await page.waitForSelector('#messageBox[open]');
  const text = await openMessage(page);
  await page.click('#messageOk');
  await page.waitForSelector('#messageBox:not([open])');
  return text;
}

export async function menu(page, menuId, itemId) {
  await page.click(`#${menuId}`);
  await page.waitForSelector(`#${itemId}`, { visible: true });
  await page.click(`#${itemId}`);
}

export function focusedId(page) {
  return page.evaluate(() => document.activeElement && document.activeElement.id);
}

// Records from now on every element the focus goes to (by id, or name for a radio group);
// returns a function that reads the record.
export async function recordFocus(page) {
  await page.evaluate(() => {
    window.focusTrail = [];
    if (window.focusRecorder) return;
    window.focusRecorder = (event) => window.focusTrail.push(event.target.id || event.target.name);
    document.addEventListener('focusin', window.focusRecorder, true);
  });
  return () => page.evaluate(() => window.focusTrail);
}

// Resolves once the page has handled every input event sent before: the browser hands pointer
// moves to the page with the next frame, and a task after that frame follows all of them. For
// checks that an event changed nothing, where there is no new state to wait for.
export function inputHandled(page) {
  return page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve))));
}

// The driver's log lines for one run on a fresh program state.
export async function driverLog(args) {
  const { stdout } = await promisify(execFile)(KONSTRUKTION, args, { timeout: TIMEOUT });
  return stdout.split('\n').slice(0, -1);
}

// The driver's raster of one run as a PNG data URL.
export async function driverPicture(args) {
  const folder = await mkdtemp(path.join(os.tmpdir(), 'spiegelung-picture-'));
  try {
    const file = path.join(folder, 'bild.png');
    await promisify(execFile)(KONSTRUKTION, [...args, '--png', file], { timeout: TIMEOUT });
    return `data:image/png;base64,${(await readFile(file)).toString('base64')}`;
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
}

// Compares the page's picture with a reference raster of the same size, allowing for the
// canvas's smoothed edges: every ink pixel of either must have ink of a like colour within one
// pixel in the other. Returns the share of pixels that have no such partner, each way.
export function comparePictures(page, referenceUrl) {
  return page.evaluate(async (url) => {
    const canvas = document.getElementById('bild');
    const w = Number(canvas.style.width.replace('px', '')) || canvas.clientWidth;
    const h = canvas.clientHeight;
    const read = (source) => {
      const c = new OffscreenCanvas(w, h);
      const ctx = c.getContext('2d');
      ctx.drawImage(source, 0, 0, w, h);
      return ctx.getImageData(0, 0, w, h).data;
    };
    const image = new Image();
    image.src = url;
    await image.decode();
    const ref = read(image), own = read(canvas);
    // Ink: a pixel clearly darker than the white ground. The faint fringe that smoothing
    // spreads at fractional pixel ratios does not count.
    const ink = (d, i) => d[i] + d[i + 1] + d[i + 2] < 3 * 210;
    // Smoothing mixes a colour with white; compare the colours' directions away from white.
    const alike = (a, i, b, j) => {
      const u = [255 - a[i], 255 - a[i + 1], 255 - a[i + 2]];
      const v = [255 - b[j], 255 - b[j + 1], 255 - b[j + 2]];
      const dot = u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
      return dot > 0.9 * Math.hypot(...u) * Math.hypot(...v);
    };
    const unmatched = (a, b) => {
      let total = 0, missing = 0;
      for (let y = 0; y < h; y++) {
        for (let x = 0; x < w; x++) {
          const i = 4 * (y * w + x);
          if (!ink(a, i)) continue;
          total++;
          let found = false;
          for (let dy = -1; dy <= 1 && !found; dy++) {
            for (let dx = -1; dx <= 1 && !found; dx++) {
              const xx = x + dx, yy = y + dy;
              if (xx < 0 || yy < 0 || xx >= w || yy >= h) continue;
              const j = 4 * (yy * w + xx);
              found = ink(b, j) && alike(a, i, b, j);
            }
          }
          if (!found) missing++;
        }
      }
      return total ? missing / total : 0;
    };
    return { referenceUnmatched: unmatched(ref, own), pageUnmatched: unmatched(own, ref) };
  }, referenceUrl);
}

// Back or forward in the page's history, as the browser's buttons go.
export async function historyStep(page, direction) {
  if (ENGINE === 'webkit') {
    await page.command('POST', direction === 'back' ? '/back' : '/forward', {});
  } else if (direction === 'back') {
    await page.goBack();
  } else {
    await page.goForward();
  }
}

// Runs `fn` with JSON arguments in the document of the frame `frameSelector` of the page (a
// frame of another origin too) and returns its JSON result.
export async function frameEval(page, frameSelector, fn, ...args) {
  if (ENGINE !== 'webkit') {
    const frame = await (await page.$(frameSelector)).contentFrame();
    return frame.evaluate(fn, ...args);
  }
  const element = await page.command('POST', '/element', { using: 'css selector', value: frameSelector });
  await page.command('POST', '/frame', { id: element });
  try {
    return await page.evaluate(fn, ...args);
  } finally {
    await page.command('POST', '/frame/parent', {});
  }
}
