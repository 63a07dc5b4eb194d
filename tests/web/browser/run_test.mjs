// Construction runs through the page, compared with the headless driver.
import assert from 'node:assert/strict';
import { describe } from 'node:test';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import { fileURLToPath, pathToFileURL } from 'node:url';
import path from 'node:path';

import {
  SITE, TIMEOUT, answerMessage, comparePictures, driverLog, driverPicture, expectSoon,
  expectSoonThat, focusedId, inputHandled, logLines, menu, openMessage, openPage, picturePixels, recordFocus,
  typeInto, useSiteAndBrowser,
} from './fixture.mjs';
import { test } from './cases.mjs';

const env = useSiteAndBrowser();

const SEPARATOR = { 'de-DE': ',', 'en-US': '.' };

// Sets the count the way a user does: by typing, or with the arrows of the up-down control.
async function setCount(page, count, how) {
  if (how === 'typed') {
    await typeInto(page, '#eAnz', String(count));
    return;
  }
  const current = Number(await page.$eval('#eAnz', (e) => e.value));
  const arrow = count > current ? '#udAnz [data-delta="1"]' : '#udAnz [data-delta="-1"]';
  for (let i = 0; i < Math.abs(count - current); i++) await page.click(arrow);
}

describe('Zeichnen', () => {
  test('the page opens with the default figure drawn and its run in the log', async () => {
    for (const locale of ['de-DE', 'en-US']) {
      const page = await openPage(env.browser, env.server.url, { locale });
      assert.deepEqual(await logLines(page), await driverLog(['--dezimal', SEPARATOR[locale]]));
      assert.deepEqual(page.errors, []);
      await page.close();
    }
  });

  // Each run appends exactly the driver's lines for the same inputs; a message the run shows
  // is the driver's too.
  const runs = [
    { locale: 'de-DE', winkel: '45,5', anz: 3, how: 'arrows' },
    { locale: 'en-US', winkel: '22.5', anz: 10, how: 'typed', einzeln: true },
    { locale: 'de-DE', winkel: '60', anz: 0, how: 'arrows' },
    { locale: 'en-US', winkel: '8', anz: 10, how: 'typed', ohneHilfslinien: true },
    { locale: 'de-DE', winkel: '72,25', anz: 5, how: 'typed', ohnePunkte: true, einzeln: true },
    { locale: 'en-US', winkel: '-30', anz: 4, how: 'arrows' },
    { locale: 'de-DE', winkel: '90', anz: 7, how: 'typed' },
  ];
  for (const run of runs) {
    test(`angle ${run.winkel}, ${run.anz} reflections (${run.locale})`, async () => {
      const page = await openPage(env.browser, env.server.url, { locale: run.locale });
      const before = await logLines(page);
      await typeInto(page, '#eWinkel', run.winkel);
      await setCount(page, run.anz, run.how);
      if (run.ohnePunkte) await page.click('#cbvirtPkt');
      if (run.ohneHilfslinien) await page.click('#cbHilfslinien');
      if (run.einzeln) await page.click('input[name="strahlengang"][value="1"]');
      const args = ['--winkel', run.winkel, '--anz', String(run.anz), '--dezimal', SEPARATOR[run.locale]];
      if (run.einzeln) args.push('--einzeln');
      if (run.ohnePunkte) args.push('--ohne-punkte');
      if (run.ohneHilfslinien) args.push('--ohne-hilfslinien');
      const expected = await driverLog(args);
      const messages = expected.filter((l) => l.startsWith('meldung: '));
      const log = expected.filter((l) => !l.startsWith('meldung: '));

      await page.click('#bZeichnen');
      await expectSoon(() => logLines(page), [...before, ...log], 'the run\'s lines in the log');
      await expectSoon(() => openMessage(page), messages.length ? messages[0].slice(9) : null,
                       'the run\'s message box');
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }

  test('an unreadable angle shows the message and leaves picture and log as they were', async () => {
    const page = await openPage(env.browser, env.server.url);
    const log = await logLines(page);
    const pixels = await picturePixels(page);
    for (const text of ['abc', '1E400', '', '30.5']) {  // "." is no decimal point in German
      await typeInto(page, '#eWinkel', text);
      await page.click('#bZeichnen');
      await page.waitForSelector('#messageBox[open]');
      const focusTrail = await recordFocus(page);
      assert.equal(await answerMessage(page), 'Eine Gleitkommazahl eingeben!', text);
      await expectSoon(() => focusedId(page), 'eWinkel', `the focus in the angle field after "${text}"`);
      // Where a click focuses the button it presses (WebKitGTK), OK itself comes first.
      assert.deepEqual((await focusTrail()).filter((id) => id !== 'messageOk'), ['eWinkel'],
                       'the focus goes straight to the field');
      // The message came at the end of the refused run: nothing it changed is still to come.
      assert.deepEqual(await logLines(page), log);
      assert.equal(await picturePixels(page), pixels);
    }
    await page.close();
  });

  test('"Löschen" and "Bild Löschen" clear the picture and keep the log', async () => {
    const page = await openPage(env.browser, env.server.url);
    const log = await logLines(page);
    const drawn = await picturePixels(page);
    await page.click('#bLoeschen');
    const blank = await expectSoonThat(() => picturePixels(page), (p) => p !== drawn, 'the picture cleared');
    await page.click('#bZeichnen');
    await expectSoon(() => picturePixels(page), drawn, 'the figure drawn again');
    await menu(page, 'Datei1', 'BildLschen1');
    await expectSoon(() => picturePixels(page), blank, 'the picture cleared by "Bild Löschen"');
    assert.equal((await logLines(page)).length, 2 * log.length);
    await page.close();
  });
});

// The picture against the driver's raster of the same run: same strokes, places and colours,
// whatever the screen's pixel ratio.
describe('picture', () => {
  const pictures = [
    { name: 'the default figure', scale: 1, steps: [], args: [] },
    { name: '3 reflections, dash-dotted auxiliary lines', scale: 2, steps: [['eAnz', '3']], args: ['--anz', '3'] },
    { name: 'a single path without virtual points', scale: 1, steps: [['eAnz', '5'], ['#cbvirtPkt'], ['#rgEinzeln']],
      args: ['--anz', '5', '--ohne-punkte', '--einzeln'] },
    { name: 'panned and zoomed', scale: 1.5, steps: [['eWinkel', '45'], ['#bRight'], ['#bUp'], ['#bZoomIn']],
      args: ['--winkel', '45', '--x0', '50', '--y0', '-50', '--scale', '1.2'] },
  ];
  for (const { name, scale, steps, args } of pictures) {
    test(name, async () => {
      const page = await openPage(env.browser, env.server.url, { locale: 'en-US', scale });
      for (const [what, text] of steps) {
        if (text !== undefined) await typeInto(page, `#${what}`, text);
        else await page.click(what === '#rgEinzeln' ? 'input[name="strahlengang"][value="1"]' : what);
      }
      if (steps.length && !steps.at(-1)[0].startsWith('#b')) await page.click('#bZeichnen');
      const reference = await driverPicture(args);
      // Dash ends may fall a smoothed pixel apart; a missing, misplaced or miscoloured stroke
      // leaves far more than a thousandth of the ink without a partner.
      await expectSoonThat(() => comparePictures(page, reference),
                           (r) => r.referenceUnmatched < 0.001 && r.pageUnmatched < 0.001,
                           'the page\'s picture to match the driver\'s');
      await page.close();
    });
  }
});

describe('the built folder', () => {
  test('asks for nothing outside its own folder', async () => {
    const page = await openPage(env.browser, env.server.url);
    const foreign = [];
    page.on('request', (request) => {
      if (!request.url().startsWith(env.server.url) && !request.url().startsWith('data:')) foreign.push(request.url());
    });
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    const first = (await logLines(page)).length;
    await page.click('#bZeichnen');
    await expectSoon(async () => (await logLines(page)).length, 2 * first, 'the second run in the log');
    assert.deepEqual(foreign, []);
    await page.close();
  });

  test('the licence notice leads to the licence text in the folder', async () => {
    const page = await openPage(env.browser, env.server.url);
    assert.match(await page.$eval('footer.licence', (f) => f.textContent.replace(/\s+/g, ' ')),
                 /GNU General Public License, Version 3 oder später/);
    await Promise.all([page.waitForNavigation(), page.click('footer.licence a')]);
    assert.equal(page.url(), `${env.server.url}LICENSE.txt`);
    assert.match(await page.$eval('body', (b) => b.textContent), /GNU GENERAL PUBLIC LICENSE\s+Version 3/);
    await page.close();
  });

  test('works opened as a local file', async () => {
    const page = await openPage(env.browser, pathToFileURL(path.join(SITE, 'index.html')).href);
    assert.deepEqual(await logLines(page), await driverLog(['--dezimal', ',']));
    await page.close();
  });
});

describe('scene files', () => {
  const EXAMPLE = fileURLToPath(new URL('../../data/beispiel.spiegel', import.meta.url));

  // Through the menu and the browser's file chooser, as a user opens a file.
  async function openScene(page, file) {
    const [chooser] = await Promise.all([
      page.waitForFileChooser({ timeout: TIMEOUT }),
      menu(page, 'Datei1', 'SzeneOeffnen1'),
    ]);
    await chooser.accept([file]);
  }

  test('a desktop scene opens under either setting and draws as the driver does', async () => {
    const example = EXAMPLE;
    for (const locale of ['de-DE', 'en-US']) {
      const page = await openPage(env.browser, env.server.url, { locale });
      const separator = SEPARATOR[locale];
      const expected = await driverLog(['--szene', example, '--dezimal', separator]);
      await openScene(page, example);
      await expectSoon(async () => (await logLines(page)).slice(-expected.length), expected,
                       `the scene's run at the end of the log (${locale})`);
      assert.equal(await page.$eval('#eWinkel', (e) => e.value), '40');
      assert.equal(await page.$eval('#eAnz', (e) => e.value), '3');
      await page.close();
    }
  });

  test('a scene that cannot be drawn is refused and changes nothing', async () => {
    const folder = await mkdtemp(path.join(os.tmpdir(), 'spiegelung-scene-'));
    try {
      const example = await readFile(EXAMPLE, 'utf8');
      const file = path.join(folder, 'zoom.spiegel');
      await writeFile(file, example.replace('"scale": 1.2', '"scale": 1e300'));
      const page = await openPage(env.browser, env.server.url);
      const before = [await logLines(page), await picturePixels(page)];
      await openScene(page, file);
      assert.equal(await answerMessage(page),
        'Die Szene „zoom.spiegel“ wurde nicht geöffnet: „ansicht.scale“ muss eine Zahl von 1E-6 bis 1E6 sein.');
      await inputHandled(page);
      assert.deepEqual([await logLines(page), await picturePixels(page)], before);
      await page.close();
    } finally {
      await rm(folder, { recursive: true, force: true });
    }
  });
});
