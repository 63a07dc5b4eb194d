// The options dialog: one field at a time is checked, every way out validates, and accepted
// values reach the next run.
import assert from 'node:assert/strict';
import { describe } from 'node:test';

import {
  answerMessage, driverLog, expectSoon, focusedId, inputHandled, logLines, menu, openMessage,
  openPage, recordFocus, typeInto, useSiteAndBrowser,
} from './fixture.mjs';
import { test } from './cases.mjs';

const env = useSiteAndBrowser();

const isOpen = (page) => page.$eval('#dlgOpt', (d) => d.open);
const fieldTexts = (page) => page.$$eval('#dlgOpt input', (fields) =>
  Object.fromEntries(fields.map((f) => [f.id, f.value])));

describe('Optionen', () => {
  test('opens with the defaults and the focus in the length; Tab follows the dialog\'s order', async () => {
    const page = await openPage(env.browser, env.server.url);
    await menu(page, 'Optionen1', 'Optionen2');
    await expectSoon(() => isOpen(page), true, 'the options dialog open');
    assert.deepEqual(await fieldTexts(page), {
      eLaenge: '300', eBreite: '5', eScheitelX: '200', eScheitelY: '200',
      eAugeX: '400', eAugeY: '150', ePunktX: '300', ePunktY: '180',
    });
    const order = ['eLaenge', 'eBreite', 'eScheitelX', 'eScheitelY', 'eAugeX', 'eAugeY',
                   'ePunktX', 'ePunktY', 'OKBtn'];
    await expectSoon(() => focusedId(page), order[0], `the focus on ${order[0]} as the dialog opens`);
    for (let i = 1; i < order.length; i++) {
      await page.keyboard.press('Tab');
      await expectSoon(() => focusedId(page), order[i], `the focus on ${order[i]} after ${i} Tab`);
    }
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
      const page = await openPage(env.browser, env.server.url);
      const log = await logLines(page);
      await menu(page, 'Optionen1', 'Optionen2');
      await typeInto(page, '#eLaenge', 'abc');
      await typeInto(page, '#eScheitelY', '1E400');
      // The message's OK puts the focus straight into the field, with no stop on the way; the
      // field mended, the next way out reports the next one.
      for (const [field, what, mended] of [['eScheitelY', 'the first unreadable field', '210'],
                                           ['eLaenge', 'the remaining one', '250,5']]) {
        await close(page);
        await page.waitForSelector('#messageBox[open]');
        const focusTrail = await recordFocus(page);
        assert.equal(await answerMessage(page), 'Eine Gleitkommazahl eingeben!');
        await expectSoon(() => focusedId(page), field, `the focus in ${what}`);
        // Where a click focuses the button it presses (WebKitGTK), OK itself comes first.
        assert.deepEqual((await focusTrail()).filter((id) => id !== 'messageOk'), [field]);
        assert.ok(await isOpen(page));
        await typeInto(page, `#${field}`, mended);
      }
      await close(page);
      await expectSoon(() => isOpen(page), false, 'the dialog closed');
      assert.equal(await openMessage(page), null);
      assert.deepEqual(await logLines(page), log, 'closing the dialog draws nothing');
      await page.close();
    });
  }

  test('Escape leaves the dialog open', async () => {
    const page = await openPage(env.browser, env.server.url);
    await menu(page, 'Optionen1', 'Optionen2');
    await expectSoon(() => isOpen(page), true, 'the options dialog open');
    await page.keyboard.press('Escape');
    await inputHandled(page);
    assert.ok(await isOpen(page));
    await page.click('#OKBtn');
    await expectSoon(() => isOpen(page), false, 'the dialog closed by OK');
    await page.close();
  });

  test('accepted values reach the next run; the texts and the focus persist', async () => {
    const page = await openPage(env.browser, env.server.url);
    const before = await logLines(page);
    await menu(page, 'Optionen1', 'Optionen2');
    await typeInto(page, '#eScheitelX', '100');
    await typeInto(page, '#eScheitelY', '100');
    await typeInto(page, '#eAugeX', '350,25');
    await typeInto(page, '#ePunktY', '170');
    await page.click('#OKBtn');
    await expectSoon(() => isOpen(page), false, 'the dialog closed by OK');
    const expected = await driverLog(['--scheitel', '100', '100', '--auge', '350,25', '150',
                                      '--punkt', '300', '170', '--dezimal', ',']);
    await page.click('#bZeichnen');
    const added = await expectSoon(async () => (await logLines(page)).slice(before.length), expected,
                                   'the run with the accepted values in the log');
    assert.ok(added.includes('A: 400 ; 100'));

    await menu(page, 'Optionen1', 'Optionen2');
    await expectSoon(() => isOpen(page), true, 'the options dialog open again');
    assert.equal((await fieldTexts(page)).eAugeX, '350,25');
    await expectSoon(() => focusedId(page), 'OKBtn', 'the focus on the control that had it');
    await page.close();
  });
});
