// The options dialog: one field at a time is checked, every way out validates, and accepted
// values reach the next run.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import {
  answerMessage, driverLog, focusedId, launchBrowser, logLines, menu, openMessage, openPage,
  startSiteServer, typeInto,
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

const isOpen = (page) => page.$eval('#dlgOpt', (d) => d.open);
const fieldTexts = (page) => page.$$eval('#dlgOpt input', (fields) =>
  Object.fromEntries(fields.map((f) => [f.id, f.value])));

describe('Optionen', () => {
  test('opens with the defaults and the focus in the length; Tab follows the dialog\'s order', async () => {
    const page = await openPage(browser, server.url);
    await menu(page, 'Optionen1', 'Optionen2');
    assert.ok(await isOpen(page));
    assert.deepEqual(await fieldTexts(page), {
      eLaenge: '300', eBreite: '5', eScheitelX: '200', eScheitelY: '200',
      eAugeX: '400', eAugeY: '150', ePunktX: '300', ePunktY: '180',
    });
    const order = [await focusedId(page)];
    for (let i = 0; i < 8; i++) {
      await page.keyboard.press('Tab');
      order.push(await focusedId(page));
    }
    assert.deepEqual(order, ['eLaenge', 'eBreite', 'eScheitelX', 'eScheitelY', 'eAugeX', 'eAugeY',
                             'ePunktX', 'ePunktY', 'OKBtn']);
    await page.close();
  });

  // Unreadable fields are reported one at a time in reading order, not tab order; each way out
  // is refused the same way.
  const closes = [
    ['OK button', (page) => page.click('#OKBtn')],
    ['Enter', (page) => page.keyboard.press('Enter')],
    ['close box', (page) => page.click('#dlgOpt .close-box')],
  ];
  for (const [how, close] of closes) {
    test(`unreadable fields keep the dialog open (${how})`, async () => {
      const page = await openPage(browser, server.url);
      const log = await logLines(page);
      await menu(page, 'Optionen1', 'Optionen2');
      await typeInto(page, '#eLaenge', 'abc');
      await typeInto(page, '#eScheitelY', '1E400');
      await close(page);
      assert.equal(await answerMessage(page), 'Eine Gleitkommazahl eingeben!');
      assert.equal(await focusedId(page), 'eScheitelY');
      assert.ok(await isOpen(page));
      await typeInto(page, '#eScheitelY', '210');
      await close(page);
      assert.equal(await answerMessage(page), 'Eine Gleitkommazahl eingeben!');
      assert.equal(await focusedId(page), 'eLaenge');
      assert.ok(await isOpen(page));
      await typeInto(page, '#eLaenge', '250,5');
      await close(page);
      assert.equal(await openMessage(page), null);
      assert.ok(!(await isOpen(page)));
      assert.deepEqual(await logLines(page), log, 'closing the dialog draws nothing');
      await page.close();
    });
  }

  test('Escape leaves the dialog open', async () => {
    const page = await openPage(browser, server.url);
    await menu(page, 'Optionen1', 'Optionen2');
    await page.keyboard.press('Escape');
    assert.ok(await isOpen(page));
    await page.click('#OKBtn');
    assert.ok(!(await isOpen(page)));
    await page.close();
  });

  test('accepted values reach the next run; the texts and the focus persist', async () => {
    const page = await openPage(browser, server.url);
    const before = await logLines(page);
    await menu(page, 'Optionen1', 'Optionen2');
    await typeInto(page, '#eScheitelX', '100');
    await typeInto(page, '#eScheitelY', '100');
    await typeInto(page, '#eAugeX', '350,25');
    await typeInto(page, '#ePunktY', '170');
    await page.click('#OKBtn');
    await page.click('#bZeichnen');
    const expected = await driverLog(['--scheitel', '100', '100', '--auge', '350,25', '150',
                                      '--punkt', '300', '170', '--dezimal', ',']);
    const added = (await logLines(page)).slice(before.length);
    assert.deepEqual(added, expected);
    assert.ok(added.includes('A: 400 ; 100'));

    await menu(page, 'Optionen1', 'Optionen2');
    assert.equal((await fieldTexts(page)).eAugeX, '350,25');
    assert.equal(await focusedId(page), 'OKBtn', 'the control that had the focus');
    await page.close();
  });
});
