// Pan and zoom through the navigation buttons, the status line and the mouse read-out.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  driverLog, expectSoon, inputHandled, logLines, openPage, pointerReadout, statusTexts, useSiteAndBrowser,
} from './fixture.mjs';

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
    ]);
    await page.close();
  });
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
