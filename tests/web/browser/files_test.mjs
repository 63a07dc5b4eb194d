// Files, as on the desktop: a scene saved and opened again gives the same log and picture,
// hostile scene files are refused with the desktop driver's messages and change nothing, a
// dropped file opens, the picture is saved as PNG and SVG and copied to the clipboard.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtemp, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe } from 'node:test';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';

import {
  KONSTRUKTION, TIMEOUT, allowClipboard, answerMessage, catchDownloads, comparePictures, driverLog, expectSoon, expectSoonThat, inputHandled,
  isPartialDownload, lacking, logLines, menu, openPage, picturePixels, statusTexts, typeInto, useSiteAndBrowser,
} from './fixture.mjs';
import { test } from './cases.mjs';

const EXAMPLE = fileURLToPath(new URL('../../data/beispiel.spiegel', import.meta.url));

const env = useSiteAndBrowser();
let folder;
before(async () => {
  folder = await mkdtemp(path.join(os.tmpdir(), 'spiegelung-files-'));
});
after(async () => {
  if (folder) await rm(folder, { recursive: true, force: true });
});

// Downloads of this page land in a folder of its own.
async function downloadsInto(page) {
  const target = await mkdtemp(path.join(folder, 'downloads-'));
  await catchDownloads(page, target);
  return target;
}

// Waits for a finished download of that name.
async function downloaded(target, name) {
  await expectSoonThat(() => readdir(target),
                       (names) => names.includes(name) && !names.some(isPartialDownload),
                       `the download ${name}`);
  return path.join(target, name);
}

async function openThroughMenu(page, file) {
  const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: TIMEOUT }), menu(page, 'Datei1', 'SzeneOeffnen1')]);
  await chooser.accept([file]);
}

const logLength = async (page) => (await logLines(page)).length;
const fieldValues = (page) => page.$$eval('#eAnz, #eWinkel', (f) => f.map((e) => e.value));

// The driver's message for a refused file, with the file's name where it prints the path.
async function driverRefusal(file) {
  try {
    await promisify(execFile)(KONSTRUKTION, ['--szene', file, '--dezimal', ','], { timeout: TIMEOUT });
  } catch (error) {
    return error.stderr.trim().replace(file, path.basename(file));
  }
  throw new Error(`the driver read ${file}`);
}

describe('scene files', () => {
  test('a scene saved and opened again gives the same log and picture', { skip: lacking('downloads') }, async () => {
    const page = await openPage(env.browser, env.server.url);
    const target = await downloadsInto(page);
    await typeInto(page, '#eAnz', '3');
    await typeInto(page, '#eWinkel', '37,5');
    await page.click('input[name="strahlengang"][value="1"]');
    await page.click('#bRight');
    await expectSoon(async () => (await statusTexts(page))[0], 'x0: 50', 'the view panned right');
    const start = await logLength(page);
    await page.click('#bZoomIn');
    await expectSoon(async () => (await statusTexts(page))[2], 'scale: 1,20', 'the view zoomed in');
    await expectSoonThat(() => logLength(page), (n) => n > start, 'the zoom\'s run in the log');
    await menu(page, 'Datei1', 'SzeneSpeichern1');
    const file = await downloaded(target, 'szene.spiegel');
    // The last run's lines are the driver's for the saved file.
    const expected = await driverLog(['--szene', file, '--dezimal', ',']);
    await expectSoon(async () => (await logLines(page)).slice(-expected.length), expected,
                     'the saved scene\'s run at the end of the log');

    const again = await openPage(env.browser, env.server.url);
    const opened = (await logLines(again)).length;
    await openThroughMenu(again, file);
    await expectSoon(async () => (await logLines(again)).slice(opened), expected, 'the opened scene\'s run in the log');
    await expectSoon(() => picturePixels(again), await picturePixels(page), 'the saved scene\'s picture');
    await expectSoon(() => statusTexts(again), await statusTexts(page), 'the saved scene\'s view in the status bar');
    await expectSoon(() => fieldValues(again), ['3', '37,5'], 'the saved count and angle in the fields');
    await page.close();
    await again.close();
  });

  test('a scene saved at a step opens at that step', { skip: lacking('downloads') }, async () => {
    const stepShown = (page) => page.$eval('#stepPosition', (p) => p.textContent);
    const page = await openPage(env.browser, env.server.url);
    const target = await downloadsInto(page);
    await menu(page, 'Fenster1', 'Schritte1');
    await expectSoon(() => stepShown(page), 'Schritt 1 von 7', 'the bar at the first step');
    for (let k = 2; k <= 5; k++) {
      await page.click('#stepForward');
      await expectSoon(() => stepShown(page), `Schritt ${k} von 7`, `the bar at step ${k}`);
    }
    const shown = await picturePixels(page);
    await menu(page, 'Datei1', 'SzeneSpeichern1');
    const file = await downloaded(target, 'szene.spiegel');
    assert.equal(JSON.parse(await readFile(file, 'utf8')).schritt, 5);

    const again = await openPage(env.browser, env.server.url);
    await openThroughMenu(again, file);
    await expectSoon(() => stepShown(again), 'Schritt 5 von 7', 'the opened scene at step 5');
    await expectSoon(() => picturePixels(again), shown, 'the picture of step 5');
    assert.deepEqual([page.errors, again.errors], [[], []]);
    await page.close();
    await again.close();
  });

  const hostile = [
    { name: 'kein-json.spiegel', bytes: 'Spiegel' },
    { name: 'leer.spiegel', bytes: '' },
    { name: 'fremd.spiegel', bytes: '{"format": "etwas-anderes"}' },
    { name: 'version.spiegel', change: (s) => { s.version = 2; } },
    { name: 'fehlt.spiegel', change: (s) => { delete s.winkel; } },
    { name: 'zuviel.spiegel', change: (s) => { s.extra = 1; } },
    { name: 'anzahl.spiegel', change: (s) => { s.anzahl = 11; } },
    { name: 'farbe.spiegel', change: (s) => { s.farben[3] = 'ColorD=80800G'; } },
    { name: 'option.spiegel', change: (s) => { s.optionen.AugeX = 'vierhundert'; } },
    { name: 'winkel.spiegel', change: (s) => { s.winkel = 'dreißig'; } },
    { name: 'skala.spiegel', change: (s) => { s.ansicht.scale = 0; } },
    { name: 'x0.spiegel', change: (s) => { s.ansicht.x0 = 2 ** 31; } },
    { name: 'gross.spiegel', bytes: `{"format": "spiegelung-szene", "x": "${'a'.repeat(70000)}"}` },
    { name: 'kein-utf8.spiegel', bytes: Buffer.from([0x7b, 0x22, 0xff, 0xfe, 0x22, 0x7d]) },
  ];

  test('hostile files are refused with the desktop\'s messages and change nothing', async () => {
    const example = JSON.parse(await readFile(EXAMPLE, 'utf8'));
    const page = await openPage(env.browser, env.server.url);
    const opened = await logLength(page);
    await typeInto(page, '#eWinkel', '44');
    await page.click('#bZeichnen');
    await expectSoon(() => logLength(page), 2 * opened, 'the run with the angle 44 in the log');
    const state = async () => [await logLines(page), await picturePixels(page), await statusTexts(page),
                               await page.$$eval('input', (all) => all.map((e) => e.value + e.checked))];
    const before = await state();
    for (const { name, bytes, change } of hostile) {
      const file = path.join(folder, name);
      let content = bytes;
      if (change) {
        const scene = structuredClone(example);
        change(scene);
        content = JSON.stringify(scene);
      }
      await writeFile(file, content);
      await openThroughMenu(page, file);
      assert.equal(await answerMessage(page), await driverRefusal(file), name);
      await inputHandled(page);
      assert.deepEqual(await state(), before, `${name} changed nothing`);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  // A scene's numbers read with either decimal separator, whatever the browser's language.
  const separators = [{ locale: 'de-DE', winkel: '30.5', dezimal: ',' }, { locale: 'en-US', winkel: '30,5', dezimal: '.' }];
  for (const { locale, winkel, dezimal } of separators) {
    test(`a scene with the angle "${winkel}" opens (${locale})`, async () => {
      const scene = JSON.parse(await readFile(EXAMPLE, 'utf8'));
      scene.winkel = winkel;
      const file = path.join(folder, `winkel-${locale}.spiegel`);
      await writeFile(file, JSON.stringify(scene));
      const page = await openPage(env.browser, env.server.url, { locale });
      const start = await logLength(page);
      const expected = await driverLog(['--szene', file, '--dezimal', dezimal]);
      await openThroughMenu(page, file);
      await expectSoon(async () => (await logLines(page)).slice(start), expected, 'the scene\'s run in the log');
      assert.equal(await page.$eval('#messageBox', (b) => b.open), false, 'no message');
      await page.close();
    });
  }

  test('a file dropped on the page opens', { skip: lacking('dropFile') }, async () => {
    const page = await openPage(env.browser, env.server.url);
    const start = (await logLines(page)).length;
    const cdp = await page.createCDPSession();
    const data = { items: [], files: [EXAMPLE], dragOperationsMask: 1 };
    for (const type of ['dragEnter', 'dragOver', 'drop']) {
      await cdp.send('Input.dispatchDragEvent', { type, x: 300, y: 200, data });
    }
    const expected = await driverLog(['--szene', EXAMPLE, '--dezimal', ',']);
    await expectSoon(async () => (await logLines(page)).slice(start), expected, 'the dropped scene\'s run in the log');
    await page.close();
  });
});

describe('the picture', () => {
  test('"Bild speichern unter…": PNG as shown, SVG from the same drawing', { skip: lacking('downloads') }, async () => {
    const page = await openPage(env.browser, env.server.url, { scale: 2 });
    const target = await downloadsInto(page);
    const start = await logLength(page);
    const expected = await driverLog(['--anz', '3', '--dezimal', ',']);
    await typeInto(page, '#eAnz', '3');
    await page.click('#bZeichnen');
    await expectSoon(async () => (await logLines(page)).slice(start), expected, 'the run with 3 reflections in the log');
    await menu(page, 'Datei1', 'BildSpeichern1');
    await page.click('#bildPng');
    const png = await readFile(await downloaded(target, 'bild.png'));
    const [width, height] = await page.$eval('#bild', (c) => [c.width, c.height]);
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [width, height]);
    assert.equal(`data:image/png;base64,${png.toString('base64')}`, await picturePixels(page));

    await menu(page, 'Datei1', 'BildSpeichern1');
    await page.click('#bildSvg');
    const svg = await readFile(await downloaded(target, 'bild.svg'), 'utf8');
    assert.match(svg, /^<\?xml[^]*<svg [^>]*width="515" height="391"/);
    assert.match(svg, /stroke-dasharray="9 6 3 6"|stroke-dasharray="[\d. ]+"/, 'dash-dotted auxiliary lines');
    await expectSoonThat(() => comparePictures(page, `data:image/svg+xml;base64,${Buffer.from(svg).toString('base64')}`),
                         (r) => r.referenceUnmatched < 0.001 && r.pageUnmatched < 0.001,
                         'the SVG drawn as the page\'s picture');
    await page.close();
  });

  test('"Bild kopieren" puts the picture on the clipboard', { skip: lacking('clipboardImage') }, async () => {
    await allowClipboard(env.browser, env.server.url.slice(0, -1));
    const page = await openPage(env.browser, env.server.url);
    await menu(page, 'Datei1', 'BildKopieren1');
    const copied = await page.waitForFunction(async () => {
      const items = await navigator.clipboard.read().catch(() => []);
      const item = items.find((i) => i.types.includes('image/png'));
      if (!item) return null;
      const bitmap = await createImageBitmap(await item.getType('image/png'));
      return [bitmap.width, bitmap.height];
    }, { timeout: TIMEOUT }).catch((error) => { throw new Error(`waiting for the clipboard's picture: ${error.message}`); });
    assert.deepEqual(await copied.jsonValue(), await page.$eval('#bild', (c) => [c.width, c.height]));
    await inputHandled(page);
    assert.equal(await page.$eval('#messageBox', (b) => b.open), false, 'no message after the copy');
    await page.close();
  });

  // The browser refuses the copy with its own English text: the message gives the reason in
  // German and none of the browser's words.
  const refusals = [
    { name: 'NotAllowedError', text: 'Write permission denied.', through: 'menu',
      message: 'Das Bild wurde nicht kopiert: Der Browser erlaubt es hier nicht.' },
    { name: 'SecurityError', text: 'The operation is insecure.', through: 'keys',
      message: 'Das Bild wurde nicht kopiert: Die Sicherheitseinstellungen des Browsers verbieten es auf dieser Seite.' },
    { name: 'DataError', text: 'Failed to read or decode ClipboardItemData for type image/png.', through: 'menu',
      message: 'Das Bild wurde nicht kopiert: Der Browser hat den Vorgang aus einem unbekannten Grund abgebrochen.' },
  ];
  for (const { name, text, through, message } of refusals) {
    test(`"Bild kopieren" refused with ${name}: a German reason, through the ${through}`, async () => {
      const page = await openPage(env.browser, env.server.url);
      await page.evaluate((n, t) => {
        const refuse = () => Promise.reject(new DOMException(t, n));
        Object.defineProperty(navigator, 'clipboard', { configurable: true, value: { write: refuse, writeText: refuse } });
      }, name, text);
      if (through === 'menu') {
        await menu(page, 'Datei1', 'BildKopieren1');
      } else {
        // Alt+D opens "Datei", End goes to its last item, three up is "Bild kopieren" (the
        // separator is no stop).
        await page.keyboard.down('Alt');
        await page.keyboard.press('KeyD');
        await page.keyboard.up('Alt');
        await page.waitForSelector('#BildKopieren1', { visible: true });
        await page.keyboard.press('End');
        await expectSoon(() => page.evaluate(() => document.activeElement.id), 'ArbeitsblattPdf1', 'the focus on the last item');
        for (const id of ['ArbeitsblattDrucken1', 'LinkKopieren1', 'BildKopieren1']) {
          await page.keyboard.press('ArrowUp');
          await expectSoon(() => page.evaluate(() => document.activeElement.id), id, `the focus on ${id}`);
        }
        await page.keyboard.press('Enter');
      }
      const shown = await answerMessage(page);
      assert.equal(shown, message);
      const english = [name, ...text.match(/[A-Za-z]{4,}/g)].filter((word) => shown.includes(word));
      assert.deepEqual(english, [], 'none of the browser\'s words');
      await page.close();
    });
  }
});
