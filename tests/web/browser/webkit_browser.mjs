// WebKitGTK for the browser tests: WebKitWebDriver starts MiniBrowser on a virtual X screen of
// the test's own, and this small client of the W3C WebDriver protocol offers the part of
// puppeteer's page that the tests use, so one test file drives every engine. Input goes through
// WebDriver's actions, which the engine turns into real mouse and key events.
import { execFile, spawn } from 'node:child_process';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';

const DRIVER = process.env.WEBKIT_WEBDRIVER || 'WebKitWebDriver';
const MINIBROWSER = process.env.MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// WebDriver's code points for the keys the tests press by name; any other single character is
// typed as it is.
const KEYS = {
  Backspace: '\uE003', Tab: '\uE004', Enter: '\uE007', Shift: '\uE008', Control: '\uE009',
  Alt: '\uE00A', Escape: '\uE00C', Space: ' ', PageUp: '\uE00E', PageDown: '\uE00F', End: '\uE010',
  Home: '\uE011', ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
  Delete: '\uE017', F1: '\uE031',
};

function keyValue(name) {
  if (KEYS[name]) return KEYS[name];
  const letter = /^Key([A-Z])$/.exec(name);
  if (letter) return letter[1].toLowerCase();
  const digit = /^Digit([0-9])$/.exec(name);
  if (digit) return digit[1];
  if ([...name].length === 1) return name;
  throw new Error(`no WebDriver key for "${name}"`);
}

// The screen and the drivers (with their browsers): a test that ends early takes them along.
const running = new Set();
process.once('exit', () => {
  for (const child of running) child.kill();
});

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// The C library's data for a language, made once into a folder of the test's own: WebKit takes
// the browser language from the environment, and a fresh machine has no locale but C.
async function makeLocale(locale, folder) {
  const name = `${locale.replace('-', '_')}.UTF-8`;
  await promisify(execFile)('localedef', ['-i', locale.replace('-', '_'), '-f', 'UTF-8',
    path.join(folder, name)]).catch((error) => {
    // localedef warns (exit 1) about harmless things but still writes the locale.
    if (error.code !== 1) throw error;
  });
  return name;
}

// One driver process per page: a WebKitGTK driver holds one session, and a test that fails
// leaves its page open.
class Driver {
  static async start(name, localeFolder, display, timeout) {
    const port = await freePort();
    const child = spawn(DRIVER, [`--port=${port}`, '--host=127.0.0.1'], {
      stdio: ['ignore', 'ignore', 'inherit'],
      env: { ...process.env, DISPLAY: display, LANG: name, LC_ALL: name, LANGUAGE: '', LOCPATH: localeFolder },
    });
    running.add(child);
    child.once('exit', () => running.delete(child));
    const driver = new Driver(child, `http://127.0.0.1:${port}`, timeout);
    const start = Date.now();
    for (;;) {
      try {
        if ((await driver.request('GET', '/status')).ready) return driver;
      } catch (error) {
        if (Date.now() - start > timeout) {
          child.kill();
          throw new Error(`${DRIVER} did not answer on port ${port}: ${error.message}`);
        }
      }
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }

  constructor(child, url, timeout) {
    this.child = child;
    this.url = url;
    this.timeout = timeout;
  }

  async request(method, route, body) {
    const response = await fetch(this.url + route, {
      method,
      headers: body ? { 'content-type': 'application/json' } : {},
      body: body ? JSON.stringify(body) : undefined,
      signal: AbortSignal.timeout(4 * this.timeout),
    });
    const { value } = await response.json();
    if (!response.ok) throw new Error(`WebDriver ${method} ${route}: ${value.error}: ${value.message}`);
    return value;
  }

  stop() {
    this.child.kill();
  }
}

// A virtual screen that picks a free display number itself, so that tests running side by side
// never share one (and never lose it when another test's screen ends).
async function startScreen(timeout) {
  // -noreset: the screen stays up between one page's browser and the next.
  const child = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1920x1200x24', '-nolisten', 'tcp', '-noreset'],
                      { stdio: ['ignore', 'ignore', 'inherit', 'pipe'] });
  const display = await new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('Xvfb named no display')), timeout);
    child.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) {
        clearTimeout(timer);
        resolve(`:${text.trim()}`);
      }
    });
    child.once('exit', (code) => reject(new Error(`Xvfb ended (${code}) before it named its display`)));
  });
  running.add(child);
  return { display, stop: () => child.kill() };
}

export async function launchWebKit({ timeout }) {
  const screen = await startScreen(timeout);
  return new WebKitBrowser(await mkdtemp(path.join(os.tmpdir(), 'spiegelung-webkit-')), screen, timeout);
}

class WebKitBrowser {
  #locales = new Map();
  #pages = new Set();

  constructor(localeFolder, screen, timeout) {
    this.localeFolder = localeFolder;
    this.screen = screen;
    this.timeout = timeout;
  }

  async newPage({ locale = 'de-DE' } = {}) {
    if (!this.#locales.has(locale)) this.#locales.set(locale, makeLocale(locale, this.localeFolder));
    const driver = await Driver.start(await this.#locales.get(locale), this.localeFolder, this.screen.display,
                                      this.timeout);
    const { sessionId } = await driver.request('POST', '/session', {
      capabilities: {
        alwaysMatch: { 'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] } },
      },
    }).catch((error) => {
      driver.stop();
      throw error;
    });
    const page = new WebKitPage(driver, sessionId, this.timeout, () => this.#pages.delete(page));
    await page.command('POST', '/timeouts', { script: 4 * this.timeout, pageLoad: 4 * this.timeout });
    this.#pages.add(page);
    return page;
  }

  async close() {
    for (const page of [...this.#pages]) await page.close().catch(() => {});
    this.screen.stop();
    await rm(this.localeFolder, { recursive: true, force: true });
  }
}

class ElementHandle {
  constructor(page, selector) {
    this.page = page;
    this.selector = selector;
  }

  boundingBox() {
    return this.page.$eval(this.selector, (element) => {
      const r = element.getBoundingClientRect();
      return { x: r.x, y: r.y, width: r.width, height: r.height };
    }).then((box) => this.page.unzoomed(this.selector, box));
  }
}

class WebKitPage {
  #driver;
  #session;
  #closed;
  #url = 'about:blank';
  #mouse = { x: 0, y: 0, button: null };
  #heldKeys = new Set();

  constructor(driver, session, timeout, closed) {
    this.#driver = driver;
    this.#session = session;
    this.#closed = closed;
    this.timeout = timeout;
    this.keyboard = {
      down: (key) => this.#keys([{ type: 'keyDown', value: this.#hold(key, true) }]),
      up: (key) => this.#keys([{ type: 'keyUp', value: this.#hold(key, false) }]),
      press: (key) => {
        const value = keyValue(key);
        return this.#keys([{ type: 'keyDown', value }, { type: 'keyUp', value }]);
      },
      type: (text) => this.#keys([...text].flatMap((value) => [
        { type: 'keyDown', value }, { type: 'keyUp', value }])),
    };
    this.mouse = {
      move: (x, y, { steps = 1 } = {}) => {
        const from = { ...this.#mouse };
        const moves = [];
        for (let i = 1; i <= steps; i++) {
          moves.push(this.#pointerMove(from.x + ((x - from.x) * i) / steps, from.y + ((y - from.y) * i) / steps));
        }
        this.#mouse.x = x;
        this.#mouse.y = y;
        return this.#pointer(moves);
      },
      down: ({ button = 'left' } = {}) => {
        this.#mouse.button = button;
        return this.#pointer([{ type: 'pointerDown', button: BUTTONS[button] }]);
      },
      up: ({ button = this.#mouse.button ?? 'left' } = {}) => {
        this.#mouse.button = null;
        return this.#pointer([{ type: 'pointerUp', button: BUTTONS[button] }]);
      },
      click: (x, y, { clickCount = 1 } = {}) => this.#clickAt(x, y, clickCount),
      wheel: ({ deltaX = 0, deltaY = 0 } = {}) => this.command('POST', '/actions', {
        actions: [{
          type: 'wheel', id: 'wheel',
          actions: [{ type: 'scroll', x: Math.round(this.#mouse.x), y: Math.round(this.#mouse.y), deltaX, deltaY, origin: 'viewport' }],
        }],
      }),
    };
  }

  command(method, route, body) {
    return this.#driver.request(method, `/session/${this.#session}${route}`, body);
  }

  setDefaultTimeout(timeout) {
    this.timeout = timeout;
  }

  setDefaultNavigationTimeout() {}

  // Page errors reach WebDriver nowhere; the tests' checks of them hold trivially here.
  on() {}

  url() {
    return this.#url;
  }

  async goto(url) {
    await this.command('POST', '/url', { url });
    this.#url = await this.command('GET', '/url');
  }

  async reload() {
    await this.command('POST', '/refresh', {});
  }

  async waitForNavigation() {
    const before = this.#url;
    await this.#until(async () => {
      const now = await this.command('GET', '/url');
      const ready = await this.evaluate(() => document.readyState === 'complete');
      return now !== before && ready ? now : null;
    }, 'a new page');
    this.#url = await this.command('GET', '/url');
  }

  // Runs `fn` in the page with JSON arguments and returns its (awaited) JSON result.
  evaluate(fn, ...args) {
    // A string is a script, as in puppeteer: its last expression is the result.
    return this.#call(typeof fn === 'function' ? String(fn) : `() => (0, eval)(${JSON.stringify(fn)})`, args);
  }

  async #call(source, args) {
    const body = `(${source})`;
    const script = `const done = arguments[arguments.length - 1];
      Promise.resolve().then(() => ${body}(...Array.from(arguments).slice(0, -1)))
        .then((value) => done({ value: value === undefined ? null : value }),
              (error) => done({ error: String(error && error.stack || error) }));`;
    const result = await this.command('POST', '/execute/async', { script, args });
    if (result && 'error' in result) throw new Error(`in the page: ${result.error}`);
    return result.value;
  }

  $eval(selector, fn, ...args) {
    return this.#call(`async (selector, args) => {
      const element = document.querySelector(selector);
      if (!element) throw new Error('no element matches ' + selector);
      return (${fn})(element, ...args);
    }`, [selector, args]);
  }

  $$eval(selector, fn, ...args) {
    return this.#call(`async (selector, args) =>
      (${fn})(Array.from(document.querySelectorAll(selector)), ...args)`, [selector, args]);
  }

  async $(selector) {
    const found = await this.evaluate((s) => document.querySelector(s) !== null, selector);
    return found ? new ElementHandle(this, selector) : null;
  }

  async waitForSelector(selector, { visible = false, hidden = false, timeout = this.timeout } = {}) {
    await this.#until(() => this.evaluate((s, wantVisible, wantHidden) => {
      const element = document.querySelector(s);
      const shown = element !== null && element.checkVisibility({ visibilityProperty: true }) &&
        element.getBoundingClientRect().width > 0;
      if (wantHidden) return !shown;
      return element !== null && (!wantVisible || shown);
    }, selector, visible, hidden), `the selector ${selector}`, timeout);
    return hidden ? null : new ElementHandle(this, selector);
  }

  async waitForFunction(fn, { timeout = this.timeout } = {}, ...args) {
    return this.#until(() => this.evaluate(fn, ...args), 'a condition in the page', timeout);
  }

  async focus(selector) {
    await this.$eval(selector, (element) => element.focus());
  }

  async click(selector, { clickCount = 1 } = {}) {
    await this.$eval(selector, (element) => element.scrollIntoView({ block: 'nearest', inline: 'nearest' }));
    const box = await new ElementHandle(this, selector).boundingBox();
    await this.#clickAt(box.x + box.width / 2, box.y + box.height / 2, clickCount);
  }

  // WebKit gives an element's box inside a CSS-zoomed part of the page in that part's own,
  // unzoomed pixels; the viewport's pixels are those times the zooms around it.
  async unzoomed(selector, box) {
    const zoom = await this.$eval(selector, (element) => {
      let factor = 1;
      for (let e = element; e; e = e.parentElement) factor *= Number(getComputedStyle(e).zoom) || 1;
      return factor;
    });
    return { x: box.x * zoom, y: box.y * zoom, width: box.width * zoom, height: box.height * zoom };
  }

  // Sets the window so that the page's viewport gets the size (the pixel ratio stays the
  // screen's); the window cannot get narrower than the engine allows. The window takes a new
  // size a moment after WebDriver answers, so each try waits for the viewport to settle.
  async setViewport({ width, height }) {
    const inner = () => this.evaluate(() => [innerWidth, innerHeight]);
    let rect = { width, height };
    let seen = await inner();
    for (let attempt = 0; attempt < 5; attempt++) {
      if (seen[0] === width && seen[1] === height) return;
      await this.command('POST', '/window/rect', rect);
      const before = seen;
      const start = Date.now();
      do {
        await new Promise((resolve) => setTimeout(resolve, 50));
        seen = await inner();
      } while ((seen[0] !== width || seen[1] !== height) &&
               (seen[0] === before[0] && seen[1] === before[1]) && Date.now() - start < 2000);
      const settled = Date.now();
      // A second change may follow the first (the toolbar laid out again).
      while (Date.now() - settled < 200) {
        await new Promise((resolve) => setTimeout(resolve, 50));
        const now = await inner();
        if (now[0] !== seen[0] || now[1] !== seen[1]) seen = now;
      }
      rect = { width: rect.width + width - seen[0], height: rect.height + height - seen[1] };
    }
    if (seen[0] !== width || seen[1] !== height) {
      throw new Error(`the viewport is ${seen.join(' × ')}, not ${width} × ${height}`);
    }
  }

  async screenshot({ path: file }) {
    await writeFile(file, Buffer.from(await this.command('GET', '/screenshot'), 'base64'));
  }

  async close() {
    this.#closed();
    await this.command('DELETE', '').finally(() => this.#driver.stop());
  }

  // The page's file input takes the files as WebDriver's typed text; the engine's automation
  // answers the file chooser the page opens with them.
  async waitForFileChooser() {
    return {
      accept: async (files) => {
        const found = await this.command('POST', '/element', { using: 'css selector', value: 'input[type="file"]' });
        await this.command('POST', `/element/${Object.values(found)[0]}/value`, { text: files.join('\n') });
      },
    };
  }

  #hold(key, down) {
    const value = keyValue(key);
    if (down) this.#heldKeys.add(value);
    else this.#heldKeys.delete(value);
    return value;
  }

  // Keys held with keyboard.down stay down across the calls: WebDriver keeps the input state.
  #keys(actions) {
    return this.command('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
  }

  #pointerMove(x, y) {
    return { type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport', duration: 0 };
  }

  #pointer(actions) {
    return this.command('POST', '/actions', {
      actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }],
    });
  }

  #clickAt(x, y, clickCount) {
    this.#mouse.x = x;
    this.#mouse.y = y;
    const presses = [];
    for (let i = 0; i < clickCount; i++) {
      presses.push({ type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 });
    }
    return this.#pointer([this.#pointerMove(x, y), ...presses]);
  }

  async #until(read, what, timeout = this.timeout) {
    const start = Date.now();
    let last;
    for (;;) {
      try {
        const value = await read();
        if (value) return value;
      } catch (error) {
        last = error;
      }
      if (Date.now() - start > timeout) {
        throw new Error(`waited ${timeout} ms for ${what}${last ? `: ${last.message}` : ''}`);
      }
      await new Promise((resolve) => setTimeout(resolve, 25));
    }
  }
}

const BUTTONS = { left: 0, middle: 1, right: 2 };
