// The main window's controls: check box coupling, the count and its path item, keyboard order,
// the colour choice, and a sharp picture at the screen's pixel ratio.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import {
  driverLog, focusedId, launchBrowser, logLines, menu, openPage, picturePixels, startSiteServer,
  typeInto,
} from './fixture.mjs';

let server;
let browser;
before(async () => {
  server = await startSiteServer();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

const boxes = (page) => page.evaluate(() => ['cbvirtPkt', 'cbHilfslinien'].map((id) => {
  const box = document.getElementById(id);
  return [box.checked, box.disabled];
}));
const count = async (page) => [await page.$eval('#eAnz', (e) => e.value),
                               await page.$eval('#rgItem1', (e) => e.textContent)];

describe('controls', () => {
  test('"Virtuelle Punkte" switches "Hilfslinien" on and off with it', async () => {
    const page = await openPage(browser, server.url);
    await page.click('#cbHilfslinien');
    assert.deepEqual(await boxes(page), [[true, false], [false, false]]);
    await page.click('#cbvirtPkt');
    assert.deepEqual(await boxes(page), [[false, false], [false, true]]);
    await page.click('#cbHilfslinien');  // disabled: the click changes nothing
    assert.deepEqual(await boxes(page), [[false, false], [false, true]]);
    await page.click('#cbvirtPkt');
    assert.deepEqual(await boxes(page), [[true, false], [true, false]]);
    await page.close();
  });

  test('the count steps within 0 to 10 and names the single path', async () => {
    const page = await openPage(browser, server.url);
    const up = '#udAnz [data-delta="1"]', down = '#udAnz [data-delta="-1"]';
    await page.click(up);
    await page.click(up);
    assert.deepEqual(await count(page), ['3', '3. Strahlengang']);
    for (let i = 0; i < 5; i++) await page.click(down);
    assert.deepEqual(await count(page), ['0', '0. Strahlengang']);
    await page.focus('#eAnz');
    for (let i = 0; i < 12; i++) await page.keyboard.press('ArrowUp');
    assert.deepEqual(await count(page), ['10', '10. Strahlengang']);
    await page.keyboard.press('ArrowDown');
    assert.deepEqual(await count(page), ['9', '9. Strahlengang']);

    // Text that is no count from 0 to 10 leaves the last valid count for the run.
    await typeInto(page, '#eAnz', '4');
    await typeInto(page, '#eAnz', '-3');
    assert.deepEqual(await count(page), ['-3', '4. Strahlengang']);
    const before = (await logLines(page)).length;
    await page.click('input[name="strahlengang"][value="1"]');
    await page.click('#bZeichnen');
    assert.deepEqual((await logLines(page)).slice(before),
                     await driverLog(['--anz', '4', '--einzeln', '--dezimal', ',']));
    await page.close();
  });

  test('the keyboard reaches the count before the angle', async () => {
    const page = await openPage(browser, server.url);
    const order = [await focusedId(page)];
    for (let i = 0; i < 4; i++) {
      await page.keyboard.press('Tab');
      order.push(await focusedId(page) || await page.evaluate(() => document.activeElement.name));
    }
    assert.deepEqual(order, ['eAnz', 'eWinkel', 'cbvirtPkt', 'cbHilfslinien', 'strahlengang']);
    await page.close();
  });

  test('"Farbwahl" recolours the paths; cancelling keeps the colours; both redraw', async () => {
    const page = await openPage(browser, server.url);
    const original = await picturePixels(page);
    const start = (await logLines(page)).length;

    await menu(page, 'Optionen1', 'Farbwahl1');
    await page.click('#colorCancel');
    assert.equal((await logLines(page)).length, 2 * start);
    assert.equal(await picturePixels(page), original);

    await menu(page, 'Optionen1', 'Farbwahl1');
    const swatches = await page.$$eval('#paletteGrid input', (inputs) => inputs.map((i) => i.value));
    assert.equal(swatches.length, 16);
    // Change every colour the way the colour input reports a choice.
    await page.$$eval('#paletteGrid input', (inputs) => inputs.forEach((input) => {
      input.value = '#00c000';
      input.dispatchEvent(new Event('input', { bubbles: true }));
      input.dispatchEvent(new Event('change', { bubbles: true }));
    }));
    await page.click('#colorOk');
    const lines = await logLines(page);
    assert.equal(lines.length, 3 * start);
    assert.notEqual(await picturePixels(page), original);
    // The log names the path colours in the platform's layout: green 0x00c000.
    assert.ok(lines.slice(2 * start).includes(`Farbe: ${0x00c000}`));

    await menu(page, 'Optionen1', 'Farbwahl1');
    assert.deepEqual(await page.$$eval('#paletteGrid input', (inputs) => inputs.map((i) => i.value)),
                     Array(16).fill('#00c000'));
    await page.close();
  });

  test('the picture has a pixel per device pixel', async () => {
    const page = await openPage(browser, server.url, { scale: 2 });
    assert.deepEqual(await page.$eval('#bild', (c) => [c.width, c.height, c.clientWidth, c.clientHeight]),
                     [1030, 782, 515, 391]);
    await page.close();
  });
});

describe('screenshot', () => {
  test('after a run with 3 reflections', async () => {
    const file = process.env.SPIEGEL_SCREENSHOT;
    assert.ok(file, 'SPIEGEL_SCREENSHOT names the file');
    const page = await openPage(browser, server.url);
    await typeInto(page, '#eAnz', '3');
    await page.click('#bZeichnen');
    await page.mouse.move(0, 0);
    await mkdir(path.dirname(file), { recursive: true });
    // The window and the log panel, without the empty rest of the viewport.
    const box = await page.$eval('body', () => {
      const a = document.getElementById('Form1').getBoundingClientRect();
      const b = document.getElementById('Form2').getBoundingClientRect();
      return { right: Math.max(a.right, b.right), bottom: Math.max(a.bottom, b.bottom) };
    });
    await page.screenshot({ path: file, clip: { x: 0, y: 0, width: box.right + 16, height: box.bottom + 16 } });
    await page.close();
  });
});
