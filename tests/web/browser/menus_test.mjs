// The menu bar is the core's table, the desktop's: every title, item, letter, key and separator
// the page shows against what the binding's menuTable says, read from a fresh core in the page;
// then the table's keys as a user presses them.
import assert from 'node:assert/strict';
import { describe } from 'node:test';

import { expectSoon, openPage, statusTexts, useSiteAndBrowser } from './fixture.mjs';
import { test } from './cases.mjs';

const env = useSiteAndBrowser();

describe('the menus from the core', () => {
  test('titles, items, letters, keys and separators as the table has them', async () => {
    const page = await openPage(env.browser, env.server.url);
    const { shown, table } = await page.evaluate(async () => {
      const core = await window.createSpiegelung();
      const menus = [...document.querySelectorAll('#MainMenu1 > .menu')].map((menu) => {
        const title = menu.querySelector('.menu-title');
        return {
          id: title.id,
          label: title.innerHTML,
          items: [...menu.querySelector('.menu-items').children].map((e) => ({
            id: e.id, role: e.getAttribute('role'), label: e.innerHTML, keys: e.getAttribute('aria-keyshortcuts'),
            checked: e.getAttribute('aria-checked'),
          })),
        };
      });
      return { shown: menus, table: core.menuTable() };
    });
    // The table's '&' is the underlined letter; its "Ctrl" is ARIA's "Control".
    const underline = (label) => label.replace(/&(.)/, '<u>$1</u>');
    const aria = (keys) => (keys.length ? keys.map((k) => k.replace('Ctrl', 'Control')).join(' ') : null);
    const expected = table.menus.map(({ id, label }) => ({
      id,
      label: underline(label),
      items: table.items.filter((i) => i.menu === id).map((i) => (i.separator
        ? { id: i.id, role: 'separator', label: '', keys: null, checked: null }
        : {
          id: i.id, role: i.checkable ? 'menuitemcheckbox' : 'menuitem', label: underline(i.label),
          keys: aria(i.keys), checked: i.checkable ? 'false' : null,
        })),
    }));
    assert.deepEqual(shown, expected);
    // A few the table must hold as the desktop has them, so that an empty or mangled table
    // does not pass the comparison above.
    const item = (id) => shown.flatMap((m) => m.items).find((i) => i.id === id);
    assert.deepEqual(shown.map((m) => m.label),
                     ['<u>D</u>atei', '<u>B</u>earbeiten', 'E<u>x</u>tras', '<u>F</u>enster', '<u>H</u>ilfe']);
    assert.deepEqual(item('SzeneOeffnen1'), {
      id: 'SzeneOeffnen1', role: 'menuitem', label: 'Szene ö<u>f</u>fnen…', keys: 'Control+O', checked: null,
    });
    assert.equal(item('Wiederholen1').keys, 'Control+Shift+Z Control+Y');
    assert.equal(item('N1').role, 'separator');
    assert.equal(item('Optionen2').label, 'Optionen');
    // What the browser cannot do is left out: ending the program, a link typed in.
    for (const id of ['Beenden1', 'LinkOeffnen1', 'LogSpeichern1']) assert.equal(item(id), undefined, id);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('the table\'s keys: F1 opens the guide, Ctrl+0 fits the figure', async () => {
    const page = await openPage(env.browser, env.server.url);
    await page.focus('#bild');
    await page.click('#bZoomIn');
    await expectSoon(async () => (await statusTexts(page))[2], 'scale: 1,20', 'the zoomed view');
    await page.keyboard.down('Control');
    await page.keyboard.press('Digit0');
    await page.keyboard.up('Control');
    await expectSoon(async () => (await statusTexts(page))[2] !== 'scale: 1,20', true, 'the fitted view');
    await page.keyboard.press('F1');
    await expectSoon(() => page.$eval('#dlgHilfe', (d) => d.open), true, 'the guide open');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('a disabled item under the focus is readable: its text at least 4.5:1 on its background', async () => {
    const page = await openPage(env.browser, env.server.url);
    await page.focus('#eWinkel');
    // Alt+B opens "Bearbeiten" at "Rückgängig", disabled with nothing to take back.
    await page.keyboard.down('Alt');
    await page.keyboard.press('KeyB');
    await page.keyboard.up('Alt');
    await expectSoon(() => page.evaluate(() => document.activeElement.id), 'Rueckgaengig1', 'the focus on "Rückgängig"');
    const ratio = await page.$eval('#Rueckgaengig1', (item) => {
      if (item.getAttribute('aria-disabled') !== 'true') return 'not disabled';
      const rgb = (css) => css.match(/[\d.]+/g).slice(0, 3).map(Number);
      const luminance = (c) => {
        const [r, g, b] = c.map((v) => {
          const s = v / 255;
          return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
        });
        return 0.2126 * r + 0.7152 * g + 0.0722 * b;
      };
      const style = getComputedStyle(item);
      const [a, b] = [luminance(rgb(style.color)), luminance(rgb(style.backgroundColor))];
      return (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
    });
    assert.ok(ratio >= 4.5, `contrast ${ratio}`);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
