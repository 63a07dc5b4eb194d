// A number typed with the other decimal separator: the message box keeps its message and the
// page adds a line naming the separator of the browser's language.
import { describe } from 'node:test';

import { expectSoon, menu, openPage, typeInto, useSiteAndBrowser } from './fixture.mjs';
import { test } from './cases.mjs';

const env = useSiteAndBrowser();

const kComma = 'In dieser Spracheinstellung steht ein Komma vor den Nachkommastellen, zum Beispiel 30,5.';
const kPoint = 'In dieser Spracheinstellung steht ein Punkt vor den Nachkommastellen, zum Beispiel 30.5.';

// Waits for the message box to show `expected`: its text and its added line (null where none
// shows); closes it with OK.
async function answer(page, expected, what) {
  await page.waitForSelector('#messageBox[open]');
  await expectSoon(() => page.evaluate(() => {
    const hint = document.getElementById('messageHint');
    return [document.getElementById('messageText').textContent, hint.hidden ? null : hint.textContent];
  }), expected, what);
  await page.click('#messageOk');
  await page.waitForSelector('#messageBox:not([open])');
}

describe('the separator hint', () => {
  const angles = [
    { locale: 'de-DE', text: '30.5', hint: kComma },
    { locale: 'en-US', text: '30,5', hint: kPoint },
    { locale: 'de-DE', text: 'abc', hint: null },
  ];
  for (const { locale, text, hint } of angles) {
    test(`the angle "${text}" (${locale})`, async () => {
      const page = await openPage(env.browser, env.server.url, { locale });
      await typeInto(page, '#eWinkel', text);
      await page.click('#bZeichnen');
      await answer(page, ['Eine Gleitkommazahl eingeben!', hint], `the message for "${text}"`);
      // The next message without a reason for the hint shows none.
      await typeInto(page, '#eWinkel', 'x');
      await page.click('#bZeichnen');
      await answer(page, ['Eine Gleitkommazahl eingeben!', null], 'the next message, without the hint');
      await page.close();
    });
  }

  test('an option field in the options dialog', async () => {
    const page = await openPage(env.browser, env.server.url, { locale: 'de-DE' });
    await menu(page, 'Optionen1', 'Optionen2');
    await typeInto(page, '#eAugeX', '400.5');
    await page.click('#OKBtn');
    await answer(page, ['Eine Gleitkommazahl eingeben!', kComma], 'the message for "400.5" with the hint');
    await page.close();
  });
});
