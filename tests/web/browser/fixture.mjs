// What every browser test needs: a static server of its own for the built site on 127.0.0.1,
// headless Chromium through puppeteer-core, the page opened in a chosen language, and the
// headless driver for the values to compare with.
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';

import puppeteer from 'puppeteer-core';

import { startServer } from './static_server.mjs';

export const SITE = process.env.SPIEGEL_SITE;
export const KONSTRUKTION = process.env.KONSTRUKTION;
const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

// Every wait is bounded; a dialog left open fails a test instead of hanging it.
export const TIMEOUT = 15000;

// A static server of the test's own for the built site, on a free port.
export function startSiteServer() {
  return startServer(SITE);
}

export function launchBrowser() {
  return puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    // CI runs as root, where Chromium's sandbox cannot start.
    args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage', '--font-render-hinting=none'],
    protocolTimeout: 60000,
    timeout: TIMEOUT,
  });
}

// Opens the page with the browser language `locale` and waits for the default figure.
export async function openPage(browser, url, { locale = 'de-DE', scale = 1 } = {}) {
  const page = await browser.newPage();
  page.setDefaultTimeout(TIMEOUT);
  page.setDefaultNavigationTimeout(TIMEOUT);
  const errors = [];
  page.on('pageerror', (error) => errors.push(error));
  page.errors = errors;
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setLocaleOverride', { locale });
  await page.setViewport({ width: 1100, height: 720, deviceScaleFactor: scale });
  await page.goto(url);
  await page.waitForSelector('html[data-ready="true"]');
  return page;
}

export function logLines(page) {
  return page.$eval('#reLog', (log) => (log.value === '' ? [] : log.value.split('\n')));
}

export function statusTexts(page) {
  return page.$$eval('#StatusBar .status', (panels) => panels.map((p) => p.textContent));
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

// The driver's log lines for one run on a fresh program state.
export async function driverLog(args) {
  const { stdout } = await promisify(execFile)(KONSTRUKTION, args, { timeout: TIMEOUT });
  return stdout.split('\n').slice(0, -1);
}
