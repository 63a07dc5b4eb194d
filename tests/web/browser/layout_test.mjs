// Any screen: from a phone in portrait to a projector the picture fills the space the layout
// leaves it, nothing overflows sideways, fingers get targets of 44 × 44, every control of every
// panel, open menu and dialog is reached by a tap at its centre and lies inside its box, a phone
// on its side shows the picture and the step bar together, and a new size draws the figure
// again without a run. Screenshots of each size are left beside web.png.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import { describe } from 'node:test';

import {
  comparePictures, driverPicture, expectSoon, expectSoonThat, inputHandled, logLines, openPage,
  statusTexts, typeInto, useSiteAndBrowser,
  ENGINE, lacking,
} from './fixture.mjs';
import { test } from './cases.mjs';

const env = useSiteAndBrowser();

// Opens the page at a screen size, as a touch device where `touch` is set.
function openAt(width, height, { touch = false, scale = 1 } = {}) {
  return openPage(env.browser, env.server.url, { width, height, touch, scale });
}

// The picture's CSS size, its backing store and its area's size.
const pictureSizes = (page) => page.$eval('#bild', (c) => ({
  css: [c.clientWidth, c.clientHeight],
  backing: [c.width, c.height],
  area: [c.parentElement.clientWidth, c.parentElement.clientHeight],
  ratio: window.devicePixelRatio,
}));

// The picture's ink: pixels clearly darker than the white ground.
const inkPixels = (page) => page.$eval('#bild', (c) => {
  const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  let n = 0;
  for (let i = 0; i < d.length; i += 4) if (d[i] + d[i + 1] + d[i + 2] < 600) n++;
  return n;
});

// Resizes the window and waits until the picture has taken its new area, backing store and all.
async function resizeTo(page, width, height) {
  const before = (await pictureSizes(page)).css;
  await page.setViewport({ width, height });
  await expectSoonThat(() => pictureSizes(page),
                       (s) => s.css[0] !== before[0] && s.css.every((n, i) => n === s.area[i])
                         && s.backing.every((n, i) => n === Math.round(s.css[i] * s.ratio)),
                       `the picture at its new area after resizing to ${width} × ${height}`);
  return (await pictureSizes(page)).css;
}

// `inView`: what of the log shows without scrolling, its lines or, on the smallest phone, where
// the picture and the controls take the screen, its title bar.
const screens = [
  { width: 360, height: 740, touch: true, scale: 3, picture: (w) => w === 360, inView: '.log-title' },
  { width: 390, height: 844, touch: true, scale: 3, picture: (w) => w === 390, inView: '#reLog' },
  { width: 768, height: 1024, touch: true, scale: 2, picture: (w, h) => w >= 480 && h >= 700, inView: '#reLog' },
  { width: 1024, height: 768, touch: true, scale: 1, picture: (w, h) => w >= 700 && h >= 450, inView: '#reLog' },
  { width: 1920, height: 1080, touch: false, scale: 1, picture: (w, h) => w >= 1200 && h >= 850, inView: '#reLog' },
];

describe('screens', () => {
  for (const { width, height, touch, scale, picture, inView } of screens) {
    const skip = (width < 447 && lacking('narrowWindow')) || (touch && lacking('coarsePointer'));
    test(`${width} × ${height}${touch ? ', touch' : ''}`, { skip }, async () => {
      const page = await openAt(width, height, { touch, scale });
      const overflow = await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
      assert.equal(overflow, 0, 'no horizontal scrolling');
      const sizes = await pictureSizes(page);
      assert.deepEqual(sizes.css, sizes.area, 'the picture fills its area');
      assert.deepEqual(sizes.backing, sizes.css.map((n) => Math.round(n * sizes.ratio)));
      assert.ok(picture(...sizes.css), `picture ${sizes.css} at ${width} × ${height}`);
      // The starting view shows the desktop's starting area whole: the default figure is on it.
      const shown = await page.evaluate(() => {
        const { scale: s, x0, y0 } = window.spiegelung.program.viewState();
        const c = document.getElementById('bild');
        const w = c.clientWidth, h = c.clientHeight;
        const screen = (x, cx, d) => (x - cx + d) * s + cx;
        return [screen(200, w / 2, x0), screen(500, w / 2, x0), screen(50, h / 2, y0), screen(200, h / 2, y0),
                w, h];
      });
      assert.ok(shown[0] >= 0 && shown[1] <= shown[4] && shown[2] >= 0 && shown[3] <= shown[5],
                `figure inside the picture: ${shown}`);
      // The log shows without scrolling: at least 40 pixels of it.
      const log = await page.$eval(inView, (e) => {
        const r = e.getBoundingClientRect();
        return { top: r.top, right: r.right, fold: window.innerHeight, width: window.innerWidth };
      });
      assert.ok(log.top + 40 <= log.fold && log.right <= log.width, `${inView} in view: ${JSON.stringify(log)}`);

      if (touch) {
        // The on-screen keyboard offers the decimal separator in every number field.
        assert.deepEqual(await page.$$eval('input.field', (fields) => fields.filter((f) => f.id !== 'eAnz')
          .map((f) => f.inputMode).filter((mode) => mode !== 'decimal')), []);
        assert.equal(await page.evaluate(() => document.activeElement === document.body), true,
                     'nothing takes the focus at start on a touch screen');
        const small = await page.evaluate(() => {
          const targets = document.querySelectorAll(
            'button, input:not([type=checkbox]):not([type=radio]), label.check, a, .menu-title');
          return [...targets].filter((e) => e.getClientRects().length > 0)
            .map((e) => [e.id || e.textContent.trim(), e.getBoundingClientRect()])
            .filter(([, r]) => r.width < 44 || r.height < 44)
            .map(([name, r]) => `${name} ${r.width}×${r.height}`);
        });
        assert.deepEqual(small, [], 'tap targets of at least 44 × 44');
      }

      const folder = path.dirname(process.env.SPIEGEL_SCREENSHOT);
      await mkdir(folder, { recursive: true });
      await page.screenshot({ path: path.join(folder, `web-${width}x${height}.png`), fullPage: true });
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }
});

// The controls' and the texts' sizes: the menu, a navigation button, a field, a push button.
const controlSizes = (page) => page.$$eval('#Datei1, #bUp, #eWinkel, #bZeichnen', (elements) => elements
  .map((e) => [e.id, Math.round(e.getBoundingClientRect().height), Math.round(e.getBoundingClientRect().width)]));

describe('a large screen', () => {
  test('grows the texts and the controls beyond 1600 pixels, keeps them up to 1366', { skip: lacking('zoomedSizes') }, async () => {
    const page = await openAt(1100, 720);
    const desktop = await controlSizes(page);
    await resizeTo(page, 1366, 768);
    assert.deepEqual(await controlSizes(page), desktop, 'the desktop\'s sizes at 1366 × 768');
    await resizeTo(page, 1920, 1080);
    const grown = await controlSizes(page);
    grown.forEach(([id, h, w], i) => {
      assert.ok(h >= 1.3 * desktop[i][1] && w >= 1.3 * desktop[i][2], `${id} grown: ${[w, h]} from ${desktop[i]}`);
    });
    // Nothing grows out of the screen, and the picture still takes the most of it.
    assert.deepEqual(await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.scrollHeight]),
                     [1920, 1080]);
    const [w, h] = (await pictureSizes(page)).css;
    assert.ok(w >= 1200 && h >= 850, `picture ${[w, h]}`);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

describe('a new size', () => {
  test('draws the current figure again at the new size, without a run', async () => {
    const page = await openAt(1920, 1080);
    const lines = await logLines(page);
    const status = await statusTexts(page);
    const css = await resizeTo(page, 1366, 768);
    assert.ok(css[0] < 1300, `picture ${css} at 1366 × 768`);
    const view = await page.evaluate(() => window.spiegelung.program.viewState());
    const reference = await driverPicture(['--bild', String(css[0]), String(css[1]), '--x0', String(view.x0),
                                           '--y0', String(view.y0), '--scale', String(view.scale)]);
    await expectSoonThat(() => comparePictures(page, reference),
                         (r) => r.referenceUnmatched < 0.001 && r.pageUnmatched < 0.001,
                         'the figure drawn again at the new size as the driver draws it');
    assert.deepEqual(await logLines(page), lines, 'no run in the log');
    assert.deepEqual(await statusTexts(page), status, 'the view stays the user\'s');
    await page.close();
  });

  test('a cleared picture stays cleared', async () => {
    const page = await openAt(1920, 1080);
    await page.click('#bLoeschen');
    await expectSoon(() => inkPixels(page), 0, 'the picture cleared');
    await resizeTo(page, 1366, 768);
    await inputHandled(page);
    assert.equal(await inkPixels(page), 0, 'nothing drawn at the new size');
    await page.close();
  });
});

// A screenshot's place beside web.png.
const shotPath = (name) => path.join(path.dirname(process.env.SPIEGEL_SCREENSHOT), name);

// A phone on its side: the picture and the step bar share the low screen.
const landscape = { width: 844, height: 390, touch: true, scale: 3 };

// Presses a control as the screen's user does: a finger on a touch screen, else the mouse.
async function press(page, selector, touch) {
  await page.waitForSelector(selector, { visible: true });
  if (touch) await page.tap(selector);
  else await page.click(selector);
}

async function openMenuItem(page, menuId, itemId, touch) {
  await press(page, `#${menuId}`, touch);
  await press(page, `#${itemId}`, touch);
}

// Every control of `container` that shows: what a tap at its centre reaches, scrolled into view
// first as a user scrolls to it, and whether it lies inside the container's rectangle.
const hitFaults = (page, container) => page.$eval(container, (box) => {
  const name = (e) => {
    if (!e) return 'nothing';
    const classes = typeof e.className === 'string' && e.className ? `.${e.className.split(' ').join('.')}` : '';
    return `${e.tagName.toLowerCase()}${e.id ? `#${e.id}` : ''}${classes}`;
  };
  const faults = [];
  const outside = (r, frame) => r.left < frame.left - 0.5 || r.right > frame.right + 0.5
    || r.top < frame.top - 0.5 || r.bottom > frame.bottom + 0.5;
  if (box.scrollWidth > box.clientWidth + 1) faults.push(`${name(box)} scrolls sideways`);
  for (const control of box.querySelectorAll('button, input, textarea, select, a[href]')) {
    if (control.getClientRects().length === 0) continue;
    const label = control.id || control.getAttribute('aria-label') || control.textContent.trim();
    // Sideways before any scrolling: a box that scrolls sideways would bring it in.
    const [unscrolled, unscrolledFrame] = [control, box].map((e) => e.getBoundingClientRect());
    if (unscrolled.left < unscrolledFrame.left - 0.5 || unscrolled.right > unscrolledFrame.right + 0.5) {
      faults.push(`${label}: [${Math.round(unscrolled.left)}, ${Math.round(unscrolled.right)}] sideways outside ${name(box)} `
                  + `[${Math.round(unscrolledFrame.left)}, ${Math.round(unscrolledFrame.right)}]`);
    }
    control.scrollIntoView({ block: 'nearest', inline: 'nearest' });
    const r = control.getBoundingClientRect();
    const frame = box.getBoundingClientRect();
    const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
    if (!hit || !control.contains(hit)) faults.push(`${label}: a tap at its centre reaches ${name(hit)}`);
    if (outside(r, frame)) {
      faults.push(`${label}: [${Math.round(r.left)}, ${Math.round(r.right)}] × [${Math.round(r.top)}, ${Math.round(r.bottom)}] `
                  + `outside ${name(box)} [${Math.round(frame.left)}, ${Math.round(frame.right)}] × [${Math.round(frame.top)}, ${Math.round(frame.bottom)}]`);
    }
  }
  return faults;
});

// A modal box lies inside the screen.
const offScreen = (page, selector) => page.$eval(selector, (box) => {
  const r = box.getBoundingClientRect();
  return r.left < 0 || r.top < 0 || r.right > window.innerWidth || r.bottom > window.innerHeight
    ? [`${box.id} [${r.left}, ${r.right}] × [${r.top}, ${r.bottom}] beyond ${window.innerWidth} × ${window.innerHeight}`] : [];
});

describe('every control is reached where it shows', () => {
  const desktop = { width: 1100, height: 720, touch: false, scale: 1 };
  // Each size costs seconds: all seven in Chromium; elsewhere a phone and the desktop, or where
  // the engine has no touch, two screens with a mouse.
  const sizes = {
    chromium: [...screens, landscape, desktop],
    firefox: [screens[1], desktop],
    webkit: [desktop, { width: 1024, height: 768, touch: false, scale: 1 }],
  }[ENGINE];
  for (const { width, height, touch, scale } of sizes) {
    // Beyond 1600 pixels the controls are zoomed by CSS.
    const skip = (width < 447 && lacking('narrowWindow')) || (touch && lacking('coarsePointer', 'touch'))
      || (width >= 1600 && lacking('zoomedSizes'));
    test(`${width} × ${height}${touch ? ', touch' : ''}: each control hit at its centre, inside its box`, { skip }, async () => {
      const page = await openAt(width, height, { touch, scale });
      const faults = [];
      const check = async (what, container) => {
        for (const fault of await hitFaults(page, container)) faults.push(`${what}: ${fault}`);
      };
      const closed = (selector) => page.waitForSelector(`${selector}:not([open])`);
      for (const panel of ['#MainMenu1', '#Panel1', '#Panel2', '#Form2']) await check(panel, panel);

      for (const menuId of await page.$$eval('.menu-title', (titles) => titles.map((t) => t.id))) {
        await press(page, `#${menuId}`, touch);
        await page.waitForSelector('.menu.open .menu-items', { visible: true });
        await check(`menu ${menuId}`, '.menu.open .menu-items');
        await page.keyboard.press('Escape');
        await page.waitForSelector('.menu.open', { hidden: true });
      }

      await openMenuItem(page, 'Fenster1', 'Schritte1', touch);
      await page.waitForSelector('#Schritte', { visible: true });
      await check('step bar', '#Schritte');
      await press(page, '#stepClose', touch);
      await page.waitForSelector('#Schritte', { hidden: true });

      const dialogs = [
        ['Optionen1', 'Optionen2', '#dlgOpt', '#OKBtn'],
        ['Optionen1', 'Farbwahl1', '#ColorDialog', '#colorCancel'],
        ['Datei1', 'BildSpeichern1', '#dlgBild', '#bildAbbrechen'],
        ['Hilfe1', 'Kurzanleitung1', '#dlgHilfe', '#dlgHilfe .push'],
        ['Hilfe1', 'Ueber1', '#dlgUeber', '#dlgUeber .push'],
      ];
      for (const [menuId, itemId, box, close] of dialogs) {
        await openMenuItem(page, menuId, itemId, touch);
        await page.waitForSelector(`${box}[open]`);
        await check(box, box);
        faults.push(...await offScreen(page, box));
        if (box === '#dlgOpt') await page.screenshot({ path: shotPath(`web-options-${width}x${height}.png`) });
        await press(page, close, touch);
        await closed(box);
      }

      // The message box, as a run refused for its angle opens it.
      await typeInto(page, '#eWinkel', 'x');
      await press(page, '#bZeichnen', touch);
      await page.waitForSelector('#messageBox[open]');
      await check('#messageBox', '#messageBox');
      faults.push(...await offScreen(page, '#messageBox'));
      await press(page, '#messageOk', touch);
      await closed('#messageBox');

      assert.deepEqual(faults, []);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }
});

describe('a phone on its side', () => {
  test('shows the picture and the step bar together, without scrolling', { skip: lacking('coarsePointer', 'touch') }, async () => {
    const { width, height, touch, scale } = landscape;
    const page = await openAt(width, height, { touch, scale });
    await openMenuItem(page, 'Fenster1', 'Schritte1', touch);
    await page.waitForSelector('#Schritte', { visible: true });
    const rects = () => page.evaluate(() => {
      const rect = (id) => {
        const r = document.getElementById(id).getBoundingClientRect();
        return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, height: r.height, width: r.width };
      };
      return { bild: rect('bild'), Schritte: rect('Schritte'), scrolled: window.scrollY,
               viewport: [window.innerWidth, window.innerHeight] };
    });
    const inside = ({ left, top, right, bottom }, [w, h]) => left >= 0 && top >= 0 && right <= w && bottom <= h;
    // The picture takes its new area in the frame after the bar opens.
    const shown = await expectSoonThat(rects, (r) => inside(r.bild, r.viewport) && inside(r.Schritte, r.viewport),
                                       'the picture and the step bar both inside the screen');
    assert.equal(shown.scrolled, 0, 'the page not scrolled');
    assert.ok(shown.bild.height >= 200 && shown.bild.width >= 400, `picture ${shown.bild.width} × ${shown.bild.height}`);
    await page.screenshot({ path: shotPath(`web-steps-${width}x${height}.png`) });
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
