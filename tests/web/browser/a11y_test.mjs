// Keyboard and screen reader: every command by keyboard, the focus back where it was after a
// menu or a dialog, the picture described in words after every run, and axe-core finding no
// WCAG 2.2 A/AA violation in any state, on a phone and on a laptop.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { describe } from 'node:test';

import {
  answerMessage, expectSoon, expectSoonThat, focusedId, logLines, menu, openPage, statusTexts, typeInto,
  useSiteAndBrowser,
  lacking,
} from './fixture.mjs';
import { test } from './cases.mjs';

const AXE = createRequire(import.meta.url)('axe-core').source;

const env = useSiteAndBrowser();

const kStart = 'Zwei Spiegel im Winkel von 30 Grad, Auge bei (400; 150), Punkt bei (300; 180); '
  + '1 Spiegelung: 1 virtueller Punkt, 1 Strahlengang.';

// The focused element: its id, or the name of a radio group.
const focused = (page) => page.evaluate(() => document.activeElement && (document.activeElement.id
  || document.activeElement.name));
const waitForFocus = (page, id) => expectSoon(() => focused(page), id, `the focus on ${id}`);

const waitForStatus = (page, panel, text) =>
  expectSoon(async () => (await statusTexts(page))[panel], text, `status "${text}"`);

const expanded = (page, id) => page.$eval(`#${id}`, (t) => t.getAttribute('aria-expanded'));
const dialogOpen = (page, id) => page.$eval(`#${id}`, (d) => d.open);
const logLength = async (page) => (await logLines(page)).length;

async function press(page, key, modifier) {
  if (modifier) await page.keyboard.down(modifier);
  await page.keyboard.press(key);
  if (modifier) await page.keyboard.up(modifier);
}

describe('keyboard', () => {
  test('the picture: arrows pan, + and - zoom; the navigation buttons, "Zeichnen" and "Löschen"', async () => {
    const page = await openPage(env.browser, env.server.url);
    const runLength = (await logLines(page)).length;
    await press(page, 'Tab', 'Shift');
    await waitForFocus(page, 'bild');
    await page.keyboard.press('ArrowLeft');
    await waitForStatus(page, 0, 'x0: -50');
    await page.keyboard.press('+');
    await waitForStatus(page, 2, 'scale: 1,20');
    await press(page, 'Tab', 'Shift');
    await waitForFocus(page, 'bEinpassen');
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
    await page.keyboard.press('Tab');
    await waitForFocus(page, 'strahlengang');  // the radio group
    await page.keyboard.press('Tab');
    await waitForFocus(page, 'bZeichnen');
    const before = (await logLines(page)).length;
    await page.keyboard.press('Enter');
    await expectSoon(() => logLength(page), before + runLength, 'one more run in the log');
    await page.keyboard.press('Tab');
    await waitForFocus(page, 'bLoeschen');
    await page.keyboard.press(' ');
    await expectSoonThat(() => page.$eval('#bild', (c) => c.getAttribute('aria-label')),
                         (label) => label.startsWith('Leeres Bild'), 'the cleared picture\'s description');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('menus: arrows between menus and items, the focus back after a menu and a dialog', async () => {
    const page = await openPage(env.browser, env.server.url);
    await page.focus('#eWinkel');
    await press(page, 'KeyX', 'Alt');
    await waitForFocus(page, 'Optionen2');
    await expectSoon(() => expanded(page, 'Optionen1'), 'true', 'the "Optionen" menu marked open');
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
    await expectSoon(() => expanded(page, 'Optionen1'), 'false', 'the "Optionen" menu marked closed');

    // The options dialog, opened and closed by keyboard.
    await press(page, 'KeyX', 'Alt');
    await waitForFocus(page, 'Optionen2');
    await page.keyboard.press('Enter');
    await expectSoon(() => dialogOpen(page, 'dlgOpt'), true, 'the options dialog open');
    await waitForFocus(page, 'eLaenge');
    await page.keyboard.press('Enter');
    await expectSoon(() => dialogOpen(page, 'dlgOpt'), false, 'the options dialog closed');
    await waitForFocus(page, 'eWinkel');

    // The colour choice: Escape cancels.
    await press(page, 'KeyX', 'Alt');
    await page.keyboard.press('ArrowDown');
    await waitForFocus(page, 'Farbwahl1');
    await page.keyboard.press('Enter');
    await expectSoon(() => dialogOpen(page, 'ColorDialog'), true, 'the colour choice open');
    await page.keyboard.press('Escape');
    await expectSoon(() => dialogOpen(page, 'ColorDialog'), false, 'the colour choice closed');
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
    const page = await openPage(env.browser, env.server.url);
    const described = () => page.$eval('#bild', (c) => [c.getAttribute('role'), c.getAttribute('aria-label')]);
    const announced = () => page.$eval('#announce', (r) => r.textContent.trim());
    assert.deepEqual(await described(), ['img', kStart]);
    assert.equal(await announced(), kStart);
    assert.equal(await page.$eval('#announce', (r) => r.getAttribute('aria-live')), 'polite');

    await typeInto(page, '#eAnz', '10');
    await page.click('#bZeichnen');
    await expectSoonThat(described, ([, label]) => label.includes('10 Spiegelungen'),
                         'the description of ten reflections');
    assert.match((await described())[1], /10 virtuelle Punkte, 6 Strahlengänge\.$/);

    await typeInto(page, '#eWinkel', 'abc');
    await page.click('#bZeichnen');
    const message = await answerMessage(page);
    await expectSoon(announced, message, 'the message in the live region');
    assert.match((await described())[1], /10 Spiegelungen/, 'a refused run keeps the description');
    await page.close();
  });
});

// Each state of the page as a user reaches it, checked by axe-core.
const states = [
  { name: 'the opening view', reach: async () => {} },
  { name: 'a menu open', reach: async (page) => {
    await page.click('#Datei1');
    await page.waitForSelector('#SzeneOeffnen1', { visible: true });
  } },
  { name: 'the options dialog', reach: async (page) => {
    await menu(page, 'Optionen1', 'Optionen2');
    await expectSoon(() => dialogOpen(page, 'dlgOpt'), true, 'the options dialog open');
  } },
  { name: 'the colour choice', reach: async (page) => {
    await menu(page, 'Optionen1', 'Farbwahl1');
    await expectSoon(() => dialogOpen(page, 'ColorDialog'), true, 'the colour choice open');
  } },
  { name: 'a message', reach: async (page) => {
    await typeInto(page, '#eWinkel', 'abc');
    await page.click('#bZeichnen');
    await page.waitForSelector('#messageBox[open]');
  } },
  { name: 'after a run', reach: async (page) => {
    const start = await logLength(page);
    await typeInto(page, '#eAnz', '3');
    await page.click('#bZeichnen');
    await expectSoonThat(() => logLength(page), (n) => n > start, 'the run in the log');
  } },
];

describe('axe-core: no WCAG 2.2 A/AA violation', () => {
  for (const { width, height, touch } of [{ width: 390, height: 844, touch: true }, { width: 1366, height: 768, touch: false }]) {
    for (const { name, reach } of states) {
      test(`${name} at ${width} × ${height}`, { skip: width < 447 && lacking('narrowWindow') }, async () => {
        const page = await openPage(env.browser, env.server.url);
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
