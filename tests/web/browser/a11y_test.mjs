// Keyboard and screen reader: every command by keyboard, the focus back where it was after a
// menu or a dialog, the picture described in words after every run, and axe-core finding no
// WCAG 2.2 A/AA violation in any state, on a phone and on a laptop.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { after, before, describe, test } from 'node:test';

import {
  TIMEOUT, answerMessage, focusedId, launchBrowser, logLines, openPage, startSiteServer, typeInto,
} from './fixture.mjs';

const AXE = createRequire(import.meta.url)('axe-core').source;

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

const kStart = 'Zwei Spiegel im Winkel von 30 Grad, Auge bei (400; 150), Punkt bei (300; 180); '
  + '1 Spiegelung: 1 virtueller Punkt, 1 Strahlengang.';

function waitFor(page, what, fn, ...args) {
  return page.waitForFunction(fn, { timeout: TIMEOUT }, ...args)
    .catch((error) => { throw new Error(`waiting for ${what}: ${error.message}`); });
}

const waitForFocus = (page, id) => waitFor(page, `the focus on ${id}`,
  (i) => document.activeElement && document.activeElement.id === i, id);

const waitForStatus = (page, panel, text) => waitFor(page, `status "${text}"`,
  (i, t) => document.querySelectorAll('#StatusBar .status')[i].textContent === t, panel, text);

async function press(page, key, modifier) {
  if (modifier) await page.keyboard.down(modifier);
  await page.keyboard.press(key);
  if (modifier) await page.keyboard.up(modifier);
}

describe('keyboard', () => {
  test('the picture: arrows pan, + and - zoom; the navigation buttons, "Zeichnen" and "Löschen"', async () => {
    const page = await openPage(browser, server.url);
    const runLength = (await logLines(page)).length;
    await press(page, 'Tab', 'Shift');
    await waitForFocus(page, 'bild');
    await page.keyboard.press('ArrowLeft');
    await waitForStatus(page, 0, 'x0: -50');
    await page.keyboard.press('+');
    await waitForStatus(page, 2, 'scale: 1,20');
    await press(page, 'Tab', 'Shift');
    await waitForFocus(page, 'bZoomOut');
    await page.keyboard.press('Enter');
    await waitForStatus(page, 2, 'scale: 1,00');
    // From the count through the controls to the two buttons.
    await page.focus('#eAnz');
    for (const id of ['eWinkel', 'cbvirtPkt', 'cbHilfslinien']) {
      await page.keyboard.press('Tab');
      await waitForFocus(page, id);
    }
    await page.keyboard.press('Tab');  // the radio group
    await page.keyboard.press('Tab');
    await waitForFocus(page, 'bZeichnen');
    const before = (await logLines(page)).length;
    await page.keyboard.press('Enter');
    await waitFor(page, 'one more run', (n) => document.getElementById('reLog').value.split('\n').length === n,
                  before + runLength);
    await page.keyboard.press('Tab');
    await waitForFocus(page, 'bLoeschen');
    await page.keyboard.press(' ');
    await waitFor(page, 'the cleared picture\'s description',
                  () => document.getElementById('bild').getAttribute('aria-label').startsWith('Leeres Bild'));
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('menus: arrows between menus and items, the focus back after a menu and a dialog', async () => {
    const page = await openPage(browser, server.url);
    await page.focus('#eWinkel');
    await press(page, 'KeyX', 'Alt');
    await waitForFocus(page, 'Optionen2');
    assert.equal(await page.$eval('#Optionen1', (t) => t.getAttribute('aria-expanded')), 'true');
    await page.keyboard.press('ArrowDown');
    await waitForFocus(page, 'Farbwahl1');
    await page.keyboard.press('ArrowRight');
    await waitForFocus(page, 'Log1');
    await page.keyboard.press('End');
    await waitForFocus(page, 'Schritte1');
    await page.keyboard.press('ArrowLeft');
    await waitForFocus(page, 'Optionen2');
    await page.keyboard.press('Escape');
    await waitForFocus(page, 'eWinkel');
    assert.equal(await page.$eval('#Optionen1', (t) => t.getAttribute('aria-expanded')), 'false');

    // The options dialog, opened and closed by keyboard.
    await press(page, 'KeyX', 'Alt');
    await waitForFocus(page, 'Optionen2');
    await page.keyboard.press('Enter');
    await waitFor(page, 'the options dialog', () => document.getElementById('dlgOpt').open);
    await waitForFocus(page, 'eLaenge');
    await page.keyboard.press('Enter');
    await waitFor(page, 'the options dialog closed', () => !document.getElementById('dlgOpt').open);
    await waitForFocus(page, 'eWinkel');

    // The colour choice: Escape cancels.
    await press(page, 'KeyX', 'Alt');
    await page.keyboard.press('ArrowDown');
    await waitForFocus(page, 'Farbwahl1');
    await page.keyboard.press('Enter');
    await waitFor(page, 'the colour choice', () => document.getElementById('ColorDialog').open);
    await page.keyboard.press('Escape');
    await waitFor(page, 'the colour choice closed', () => !document.getElementById('ColorDialog').open);
    await waitForFocus(page, 'eWinkel');

    // "Log ansehen" puts the focus into the log, which is where it then stays.
    await page.focus('#eAnz');
    await press(page, 'KeyF', 'Alt');
    await waitForFocus(page, 'Log1');
    await page.keyboard.press('Enter');
    await waitForFocus(page, 'reLog');
    assert.equal(await focusedId(page), 'reLog');
    await page.close();
  });
});

describe('screen reader', () => {
  test('the picture is described after every run; the live region says the result or the message', async () => {
    const page = await openPage(browser, server.url);
    const described = () => page.$eval('#bild', (c) => [c.getAttribute('role'), c.getAttribute('aria-label')]);
    const announced = () => page.$eval('#announce', (r) => r.textContent.trim());
    assert.deepEqual(await described(), ['img', kStart]);
    assert.equal(await announced(), kStart);
    assert.equal(await page.$eval('#announce', (r) => r.getAttribute('aria-live')), 'polite');

    await typeInto(page, '#eAnz', '10');
    await page.click('#bZeichnen');
    await waitFor(page, 'the description of ten reflections',
                  () => document.getElementById('bild').getAttribute('aria-label').includes('10 Spiegelungen'));
    assert.match((await described())[1], /10 virtuelle Punkte, 6 Strahlengänge\.$/);

    await typeInto(page, '#eWinkel', 'abc');
    await page.click('#bZeichnen');
    const message = await answerMessage(page);
    assert.equal(await announced(), message);
    assert.match((await described())[1], /10 Spiegelungen/, 'a refused run keeps the description');
    await page.close();
  });
});

// Each state of the page as a user reaches it, checked by axe-core.
const states = [
  { name: 'the opening view', reach: async () => {} },
  { name: 'a menu open', reach: async (page) => { await page.click('#Datei1'); } },
  { name: 'the options dialog', reach: async (page) => {
    await page.click('#Optionen1');
    await page.click('#Optionen2');
  } },
  { name: 'the colour choice', reach: async (page) => {
    await page.click('#Optionen1');
    await page.click('#Farbwahl1');
  } },
  { name: 'a message', reach: async (page) => {
    await typeInto(page, '#eWinkel', 'abc');
    await page.click('#bZeichnen');
    await page.waitForSelector('#messageBox[open]');
  } },
  { name: 'after a run', reach: async (page) => {
    await typeInto(page, '#eAnz', '3');
    await page.click('#bZeichnen');
  } },
];

describe('axe-core: no WCAG 2.2 A/AA violation', () => {
  for (const { width, height, touch } of [{ width: 390, height: 844, touch: true }, { width: 1366, height: 768, touch: false }]) {
    for (const { name, reach } of states) {
      test(`${name} at ${width} × ${height}`, async () => {
        const page = await openPage(browser, server.url);
        await page.setViewport({ width, height, hasTouch: touch, isMobile: touch });
        await page.waitForSelector('html[data-ready="true"]');
        await reach(page);
        await page.evaluate(AXE);
        const violations = await page.evaluate(async () => {
          const result = await window.axe.run(document, {
            runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22a', 'wcag22aa'] },
          });
          return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
        });
        assert.deepEqual(violations, []);
        await page.close();
      });
    }
  }
});
