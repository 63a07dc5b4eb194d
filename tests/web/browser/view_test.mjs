// Pan and zoom through the navigation buttons, the status line and the mouse read-out.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import { describe } from 'node:test';

import {
  driverLog, expectSoon, expectSoonThat, inputHandled, logLines, menu, openPage, pointerReadout, statusTexts,
  typeInto, useSiteAndBrowser,
} from './fixture.mjs';
import { test } from './cases.mjs';

const env = useSiteAndBrowser();

// Moves the real pointer to a picture pixel (the browser sends whole CSS pixels).
async function pointAt(page, x, y) {
  const box = await (await page.$('#bild')).boundingBox();
  await page.mouse.move(Math.round(box.x) + x, Math.round(box.y) + y);
}

describe('navigation', () => {
  const sequences = [
    { locale: 'en-US', clicks: ['bRight', 'bRight'], status: ['x0: 100', 'y0: 0', 'scale: 1.00'], args: ['--x0', '100'] },
    { locale: 'en-US', clicks: ['bZoomIn'], status: ['x0: 0', 'y0: 0', 'scale: 1.20'], args: ['--scale', '1.2'] },
    { locale: 'en-US', clicks: ['bZoomIn', 'bZoomOut'], status: ['x0: 0', 'y0: 0', 'scale: 1.00'], args: null },
    { locale: 'de-DE', clicks: ['bZoomIn', 'bZoomIn'], status: ['x0: 0', 'y0: 0', 'scale: 1,44'], args: null },
    { locale: 'de-DE', clicks: ['bUp', 'bLeft', 'bDown', 'bDown'], status: ['x0: -50', 'y0: 50', 'scale: 1,00'], args: ['--x0', '-50', '--y0', '50'] },
    { locale: 'de-DE', clicks: ['bZoomOut', 'bZoomOut', 'bZoomOut'], status: ['x0: 0', 'y0: 0', 'scale: 0,58'], args: null },
  ];
  for (const { locale, clicks, status, args } of sequences) {
    test(`${clicks.join(', ')} (${locale})`, async () => {
      const page = await openPage(env.browser, env.server.url, { locale });
      const start = (await logLines(page)).length;
      for (const id of clicks) await page.click(`#${id}`);
      await expectSoon(() => statusTexts(page), [...status, '', ''],
                       'the view in the status line');
      // Every click adds one complete run; the last one is drawn with the new view.
      await expectSoon(async () => (await logLines(page)).length, start * (clicks.length + 1),
                       'a run for every click');
      const lines = await logLines(page);
      if (args) {
        const sep = locale === 'de-DE' ? ',' : '.';
        assert.deepEqual(lines.slice(start * clicks.length), await driverLog([...args, '--dezimal', sep]));
      }
      await page.close();
    });
  }

  test('the buttons carry their tool tips', async () => {
    const page = await openPage(env.browser, env.server.url);
    const tips = await page.$$eval('#Panel1 .nav', (buttons) => buttons.map((b) => [b.id, b.title]));
    assert.deepEqual(tips, [
      ['bUp', 'Bild nach oben schieben'], ['bDown', 'Bild nach unten schieben'],
      ['bLeft', 'Bild nach links schieben'], ['bRight', 'Bild nach rechts schieben'],
      ['bZoomIn', 'Bild vergrößern'], ['bZoomOut', 'Bild verkleinern'],
      ['bEinpassen', 'Figur einpassen (Taste 0 im Bild)'],
      ['bRueckgaengig', 'Rückgängig'], ['bWiederholen', 'Wiederholen'],
    ]);
    await page.close();
  });
});

// Where the drawn figure lies in the picture: whether it keeps clear of every edge, and whether
// it spans most of the picture's width or height.
function figureExtent(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('bild');
    const { width: w, height: h } = canvas;
    const data = canvas.getContext('2d').getImageData(0, 0, w, h).data;
    let left = w, right = -1, top = h, bottom = -1;
    for (let y = 0; y < h; ++y) {
      for (let x = 0; x < w; ++x) {
        const i = 4 * (y * w + x);
        if (data[i] > 245 && data[i + 1] > 245 && data[i + 2] > 245) continue;
        left = Math.min(left, x), right = Math.max(right, x);
        top = Math.min(top, y), bottom = Math.max(bottom, y);
      }
    }
    return {
      clear: right >= 0 && left > 2 && top > 2 && right < w - 3 && bottom < h - 3,
      fills: (right - left) / w >= 0.8 || (bottom - top) / h >= 0.8,
    };
  });
}

describe('Figur einpassen', () => {
  const spoilers = {
    // The vertex into the far corner: the mirrors leave the picture.
    'the vertex dragged away': async (page) => {
      const box = await (await page.$('#bild')).boundingBox();
      await page.mouse.move(box.x + 200, box.y + 200);
      await page.mouse.down();
      await page.mouse.move(box.x + 505, box.y + 385, { steps: 4 });
      await page.mouse.up();
    },
    '30 zoom steps': async (page) => {
      await page.focus('#bild');
      for (let i = 0; i < 30; ++i) await page.keyboard.press('+');
      await expectSoon(async () => (await statusTexts(page))[2], 'scale: 237,38', 'the 30th zoom step');
    },
  };
  const fitters = {
    'the key 0': async (page) => {
      await page.focus('#bild');
      await page.keyboard.press('0');
    },
    'the button': (page) => page.click('#bEinpassen'),
    'the menu': (page) => menu(page, 'Optionen1', 'FigurEinpassen1'),
  };
  const cases = [
    ['the vertex dragged away', 'the key 0'],
    ['30 zoom steps', 'the button'],
    ['30 zoom steps', 'the menu'],
  ];
  for (const [spoiled, fit] of cases) {
    test(`${spoiled}, then ${fit}`, async () => {
      const page = await openPage(env.browser, env.server.url);
      await typeInto(page, '#eAnz', '3');
      await page.click('#bZeichnen');
      const before = (await statusTexts(page)).slice(0, 3);
      await spoilers[spoiled](page);
      await expectSoonThat(() => figureExtent(page), (e) => !e.clear, 'the figure leaving the picture');
      await fitters[fit](page);
      await expectSoonThat(() => figureExtent(page), (e) => e.clear && e.fills,
                           'the whole figure filling the picture');
      const after = (await statusTexts(page)).slice(0, 3);
      assert.notDeepEqual(after, before);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }
});

// The direct path's width in CSS pixels: the black line's dark pixels per column of the
// backing store (the median over the columns it crosses), over the pixel ratio.
function blackLineWidth(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('bild');
    const { width: w, height: h } = canvas;
    const data = canvas.getContext('2d').getImageData(0, 0, w, h).data;
    const counts = [];
    for (let x = 0; x < w; ++x) {
      let n = 0;
      for (let y = 0; y < h; ++y) {
        const i = 4 * (y * w + x);
        n += data[i] < 80 && data[i + 1] < 80 && data[i + 2] < 80;
      }
      if (n > 0) counts.push(n);
    }
    counts.sort((a, b) => a - b);
    return counts.length ? counts[counts.length >> 1] / window.devicePixelRatio : 0;
  });
}

describe('Dicke Linien', () => {
  for (const scale of [1, 2]) {
    test(`rays three CSS pixels wide at pixel ratio ${scale}, on a projector's page`, async () => {
      const page = await openPage(env.browser, env.server.url, { scale, width: 1920, height: 1080 });
      const thin = await blackLineWidth(page);
      assert.ok(thin >= 0.5 && thin <= 1.5, `a thin ray ${thin} px`);
      await menu(page, 'Optionen1', 'DickeLinien1');
      await expectSoonThat(() => blackLineWidth(page), (width) => width >= 2.5 && width <= 3.6,
                           'the rays drawn three pixels wide');
      assert.equal(await page.$eval('#DickeLinien1', (item) => item.getAttribute('aria-checked')), 'true');
      if (scale === 1) {
        const folder = path.dirname(process.env.SPIEGEL_SCREENSHOT);
        await mkdir(folder, { recursive: true });
        await page.screenshot({ path: path.join(folder, 'web-projector-thick-1920x1080.png') });
      }
      // Off again: thin.
      await menu(page, 'Optionen1', 'DickeLinien1');
      await expectSoonThat(() => blackLineWidth(page), (width) => width <= 1.5, 'the rays thin again');
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }
});

describe('mouse read-out', () => {
  test('follows the pointer over the picture and the view', async () => {
    const page = await openPage(env.browser, env.server.url);
    const readout = () => pointerReadout(page);
    assert.equal(await readout(), '');
    await pointAt(page, 200, 150);
    await expectSoon(readout, '(200;150)', 'the read-out of the pointer at (200;150)');
    await page.click('#bLeft');
    await pointAt(page, 200, 150);
    await expectSoon(readout, '(250;150)', 'the read-out of the pointer at (200;150) after a pan left');
    await page.close();
  });

  test('the panels\' surfaces empty it, their controls keep it', async () => {
    const page = await openPage(env.browser, env.server.url);
    const readout = () => pointerReadout(page);
    const over = async (selector, dx = 2, dy = 2) => {
      const box = await (await page.$(selector)).boundingBox();
      await page.mouse.move(box.x + dx, box.y + dy);
    };
    for (const [selector, keeps] of [
      ['#bZeichnen', true], ['#eWinkel', true], ['#bUp', true],
      ['#Panel2', false], ['#Panel1', false], ['#StatusBar', false], ['#Panel3', false],
    ]) {
      await pointAt(page, 10, 20);
      await expectSoon(readout, '(10;20)', 'the read-out of the pointer at (10;20)');
      // Panel1's own surface: right of the zoom buttons.
      await over(selector, selector === '#Panel1' ? 300 : 2, selector === '#Panel2' ? 385 : 2);
      if (keeps) {
        await inputHandled(page);
        assert.equal(await readout(), '(10;20)', selector);
      } else {
        await expectSoon(readout, '', `the read-out emptied over ${selector}`);
      }
    }
    await page.close();
  });
});
