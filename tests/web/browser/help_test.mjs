// The menu "Hilfe": the short guide and "Über Spiegelung" open and close by keyboard and by
// finger, and say what the desktop program says.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import { describe } from 'node:test';

import { expectSoon, focusedId, openPage, useSiteAndBrowser, lacking } from './fixture.mjs';
import { test } from './cases.mjs';

const env = useSiteAndBrowser();

const isOpen = (page, id) => page.$eval(`#${id}`, (d) => d.open);
const text = (page, id) => page.$eval(`#${id} .help-body`, (b) => b.textContent);

describe('Hilfe', () => {
  test('by keyboard: Alt+H, Enter opens the guide, Escape closes it; the about box by its letter', async () => {
    const page = await openPage(env.browser, env.server.url);
    await page.focus('#eWinkel');
    const altH = async () => {
      await page.keyboard.down('Alt');
      await page.keyboard.press('KeyH');
      await page.keyboard.up('Alt');
      await expectSoon(() => focusedId(page), 'Kurzanleitung1', 'the menu Hilfe open at its first item');
    };
    await altH();
    await page.keyboard.press('Enter');
    await expectSoon(() => isOpen(page, 'dlgHilfe'), true, 'the guide open');
    const guide = await text(page, 'dlgHilfe');
    for (const part of ['Kurzanleitung', 'Figur einpassen', 'Schritt für Schritt', 'Rückgängig', 'Tasten']) {
      assert.ok(guide.includes(part), part);
    }
    await page.keyboard.press('Escape');
    await expectSoon(() => isOpen(page, 'dlgHilfe'), false, 'the guide closed by Escape');

    await altH();
    await page.keyboard.press('ArrowDown');
    await expectSoon(() => focusedId(page), 'Ueber1', 'the focus on "Über Spiegelung"');
    await page.keyboard.press('Enter');
    await expectSoon(() => isOpen(page, 'dlgUeber'), true, 'the about box open');
    const about = await text(page, 'dlgUeber');
    for (const part of ['Spiegelung 2.0', 'GNU General Public License', 'Quelltext: ']) {
      assert.ok(about.includes(part), `${part} in ${about}`);
    }
    await page.keyboard.press('Enter');  // its OK button has the focus
    await expectSoon(() => isOpen(page, 'dlgUeber'), false, 'the about box closed by its button');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('by finger: the menu, the item and the close button are tapped', { skip: lacking('touch') }, async () => {
    const page = await openPage(env.browser, env.server.url, { width: 390, height: 844, scale: 2, touch: true });
    const tap = async (selector) => {
      const box = await (await page.waitForSelector(selector, { visible: true })).boundingBox();
      await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    };
    for (const [item, dialog, close] of [['#Kurzanleitung1', 'dlgHilfe', '.push'], ['#Ueber1', 'dlgUeber', '.push']]) {
      await tap('#Hilfe1');
      await tap(item);
      await expectSoon(() => isOpen(page, dialog), true, `${dialog} open`);
      const box = await page.$eval(`#${dialog}`, (d) => {
        const r = d.getBoundingClientRect();
        return [r.left, r.right, innerWidth];
      });
      assert.ok(box[0] >= 0 && box[1] <= box[2], `${dialog} inside the screen: ${box}`);
      if (dialog === 'dlgHilfe') {
        const folder = path.dirname(process.env.SPIEGEL_SCREENSHOT);
        await mkdir(folder, { recursive: true });
        await page.screenshot({ path: path.join(folder, 'web-help-390x844.png') });
      }
      await tap(`#${dialog} ${close}`);
      await expectSoon(() => isOpen(page, dialog), false, `${dialog} closed by a tap`);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
