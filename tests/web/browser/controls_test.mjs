// The main window's controls: check box coupling, the count and its path item, keyboard order,
// the colour choice, and a sharp picture at the screen's pixel ratio.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import { describe } from 'node:test';

import {
  driverLog, expectSoon, expectSoonThat, focusedId, inputHandled, logLines, menu, openPage,
  picturePixels, typeInto, useSiteAndBrowser,
  lacking,
} from './fixture.mjs';
import { test } from './cases.mjs';

const env = useSiteAndBrowser();

const boxes = (page) => page.evaluate(() => ['cbvirtPkt', 'cbHilfslinien'].map((id) => {
  const box = document.getElementById(id);
  return [box.checked, box.disabled];
}));
const count = async (page) => [await page.$eval('#eAnz', (e) => e.value),
                               await page.$eval('#rgItem1', (e) => e.textContent)];

describe('controls', () => {
  test('"Virtuelle Punkte" switches "Hilfslinien" on and off with it', async () => {
    const page = await openPage(env.browser, env.server.url);
    await page.click('#cbHilfslinien');
    await expectSoon(() => boxes(page), [[true, false], [false, false]], '"Hilfslinien" off');
    await page.click('#cbvirtPkt');
    await expectSoon(() => boxes(page), [[false, false], [false, true]], 'both off, "Hilfslinien" disabled');
    await page.click('#cbHilfslinien');  // disabled: the click changes nothing
    await inputHandled(page);
    assert.deepEqual(await boxes(page), [[false, false], [false, true]]);
    await page.click('#cbvirtPkt');
    await expectSoon(() => boxes(page), [[true, false], [true, false]], 'both on and enabled');
    await page.close();
  });

  test('the count steps within 0 to 10 and names the single path', async () => {
    const page = await openPage(env.browser, env.server.url);
    const up = '#udAnz [data-delta="1"]', down = '#udAnz [data-delta="-1"]';
    await page.click(up);
    await page.click(up);
    await expectSoon(() => count(page), ['3', '3. Strahlengang'], 'the count 3 after two steps up');
    for (let i = 0; i < 5; i++) await page.click(down);
    await expectSoon(() => count(page), ['0', '0. Strahlengang'], 'the count held at 0 after five steps down');
    await page.focus('#eAnz');
    for (let i = 0; i < 12; i++) await page.keyboard.press('ArrowUp');
    await expectSoon(() => count(page), ['10', '10. Strahlengang'], 'the count held at 10 after twelve Up keys');
    await page.keyboard.press('ArrowDown');
    await expectSoon(() => count(page), ['9', '9. Strahlengang'], 'the count 9 after the Down key');

    // Text that is no count from 0 to 10 leaves the last valid count for the run.
    await typeInto(page, '#eAnz', '4');
    await typeInto(page, '#eAnz', '-3');
    await expectSoon(() => count(page), ['-3', '4. Strahlengang'], 'the text "-3" with the count still 4');
    const before = (await logLines(page)).length;
    const expected = await driverLog(['--anz', '4', '--einzeln', '--dezimal', ',']);
    await page.click('input[name="strahlengang"][value="1"]');
    await page.click('#bZeichnen');
    await expectSoon(async () => (await logLines(page)).slice(before), expected, 'the single path of 4 in the log');
    await page.close();
  });

  test('the keyboard reaches the count before the angle', async () => {
    const page = await openPage(env.browser, env.server.url);
    const focused = async () => await focusedId(page) || page.evaluate(() => document.activeElement.name);
    const order = ['eAnz', 'eWinkel', 'cbvirtPkt', 'cbHilfslinien', 'strahlengang'];
    assert.equal(await focused(), order[0]);
    for (let i = 1; i < order.length; i++) {
      await page.keyboard.press('Tab');
      await expectSoon(focused, order[i], `the focus on ${order[i]} after ${i} Tab`);
    }
    await page.close();
  });

  test('"Farbwahl" recolours the paths; cancelling keeps the colours; both redraw', async () => {
    const page = await openPage(env.browser, env.server.url);
    const original = await picturePixels(page);
    const start = (await logLines(page)).length;

    const logLength = async () => (await logLines(page)).length;
    const swatches = () => page.$$eval('#paletteGrid input', (inputs) => inputs.map((i) => i.value));

    await menu(page, 'Optionen1', 'Farbwahl1');
    await page.click('#colorCancel');
    await expectSoon(logLength, 2 * start, 'the run after cancelling');
    assert.equal(await picturePixels(page), original);  // drawn before the run's log lines

    await menu(page, 'Optionen1', 'Farbwahl1');
    await expectSoon(async () => (await swatches()).length, 16, 'the 16 colours in the dialog');
    // Change every colour the way the colour input reports a choice.
    await page.$$eval('#paletteGrid input', (inputs) => inputs.forEach((input) => {
      input.value = '#00c000';
      input.dispatchEvent(new Event('input', { bubbles: true }));
      input.dispatchEvent(new Event('change', { bubbles: true }));
    }));
    await page.click('#colorOk');
    await expectSoon(logLength, 3 * start, 'the run after OK');
    const lines = await logLines(page);
    assert.notEqual(await picturePixels(page), original);
    // The log names the path colours in the platform's layout: green 0x00c000.
    assert.ok(lines.slice(2 * start).includes(`Farbe: ${0x00c000}`));

    await menu(page, 'Optionen1', 'Farbwahl1');
    await expectSoon(swatches, Array(16).fill('#00c000'), 'the chosen colours when the dialog opens again');
    await page.close();
  });

  test('the picture has a pixel per device pixel', { skip: lacking('pixelRatio') }, async () => {
    const page = await openPage(env.browser, env.server.url, { scale: 2 });
    assert.deepEqual(await page.$eval('#bild', (c) => [c.width, c.height, c.clientWidth, c.clientHeight]),
                     [1030, 782, 515, 391]);
    await page.close();
  });
});

describe('screenshot', () => {
  test('after a run with 3 reflections', async () => {
    const file = process.env.SPIEGEL_SCREENSHOT;
    assert.ok(file, 'SPIEGEL_SCREENSHOT names the file');
    const page = await openPage(env.browser, env.server.url);
    const start = (await logLines(page)).length;
    await typeInto(page, '#eAnz', '3');
    await page.click('#bZeichnen');
    await expectSoonThat(async () => (await logLines(page)).length, (n) => n > start, 'the run in the log');
    await page.mouse.move(0, 0);
    await inputHandled(page);  // no hover highlight in the picture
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
