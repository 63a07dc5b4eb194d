// A number typed with the other decimal separator: the message box keeps its message and the
// page adds a line naming the separator of the browser's language.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { launchBrowser, menu, openPage, startSiteServer, typeInto } from './fixture.mjs';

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

const kComma = 'In dieser Spracheinstellung steht ein Komma vor den Nachkommastellen, zum Beispiel 30,5.';
const kPoint = 'In dieser Spracheinstellung steht ein Punkt vor den Nachkommastellen, zum Beispiel 30.5.';

// The open message box's text and its added line (null where none shows); closed with OK.
async function answer(page) {
  await page.waitForSelector('#messageBox[open]');
  const shown = await page.evaluate(() => {
    const hint = document.getElementById('messageHint');
    return [document.getElementById('messageText').textContent, hint.hidden ? null : hint.textContent];
  });
  await page.click('#messageOk');
  await page.waitForSelector('#messageBox:not([open])');
  return shown;
}

describe('the separator hint', () => {
  const angles = [
    { locale: 'de-DE', text: '30.5', hint: kComma },
    { locale: 'en-US', text: '30,5', hint: kPoint },
    { locale: 'de-DE', text: 'abc', hint: null },
  ];
  for (const { locale, text, hint } of angles) {
    test(`the angle "${text}" (${locale})`, async () => {
      const page = await openPage(browser, server.url, { locale });
      await typeInto(page, '#eWinkel', text);
      await page.click('#bZeichnen');
      assert.deepEqual(await answer(page), ['Eine Gleitkommazahl eingeben!', hint]);
      // The next message without a reason for the hint shows none.
      await typeInto(page, '#eWinkel', 'x');
      await page.click('#bZeichnen');
      assert.deepEqual(await answer(page), ['Eine Gleitkommazahl eingeben!', null]);
      await page.close();
    });
  }

  test('an option field in the options dialog', async () => {
    const page = await openPage(browser, server.url, { locale: 'de-DE' });
    await menu(page, 'Optionen1', 'Optionen2');
    await typeInto(page, '#eAugeX', '400.5');
    await page.click('#OKBtn');
    assert.deepEqual(await answer(page), ['Eine Gleitkommazahl eingeben!', kComma]);
    await page.close();
  });
});
