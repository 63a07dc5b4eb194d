// "Arbeitsblatt" on the page: the dialog through the keys and the mouse, the core's one-page
// PDF downloaded, a title the page cannot print refused with the core's message, and the
// printed worksheet (only it, on one A4 page) from the print section.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtemp, readdir, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe } from 'node:test';
import { promisify } from 'node:util';

import {
  ENGINE, KONSTRUKTION, TIMEOUT, answerMessage, catchDownloads, expectSoonThat, focusedId, inputHandled,
  isPartialDownload, lacking, menu, openMessage, openPage, typeInto, useSiteAndBrowser,
} from './fixture.mjs';
import { test } from './cases.mjs';

const run = promisify(execFile);
const env = useSiteAndBrowser();
const shots = path.dirname(process.env.SPIEGEL_SCREENSHOT);
let folder;
before(async () => {
  folder = await mkdtemp(path.join(os.tmpdir(), 'spiegelung-worksheet-'));
});
after(async () => {
  if (folder) await rm(folder, { recursive: true, force: true });
});

// The page with `window.print` recording its calls instead of opening the browser's dialog,
// set before the page's own script where the engine can.
async function openWithPrintStub() {
  const stub = () => {
    window.printCalls = 0;
    window.print = () => { window.printCalls += 1; };
  };
  const page = await openPage(env.browser, env.server.url);
  if (lacking('scriptFirst')) {
    await page.evaluate(stub);
  } else {
    await page.evaluateOnNewDocument(stub);
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
  }
  return page;
}

// Alt+D opens "Datei", the item's underlined letter chooses it: D prints, P saves the PDF.
async function openDialog(page, letter) {
  await page.keyboard.down('Alt');
  await page.keyboard.press('KeyD');
  await page.keyboard.up('Alt');
  await page.waitForSelector('#ArbeitsblattDrucken1', { visible: true });
  await page.keyboard.press(`Key${letter}`);
  await page.waitForSelector('#dlgArbeitsblatt[open]');
}

async function fillDialog(page, title, list) {
  await typeInto(page, '#eTitel', title);
  await page.click(`#${list}`);
  await page.click('#arbeitsblattOk');
}

async function pdfInfo(file) {
  const { stdout } = await run('pdfinfo', [file], { timeout: TIMEOUT });
  return {
    pages: Number(/^Pages:\s+(\d+)/m.exec(stdout)[1]),
    size: /^Page size:\s+(.*)$/m.exec(stdout)[1],
  };
}

const pdfText = async (file, mode = '-layout') => (await run('pdftotext', [mode, file, '-'], { timeout: TIMEOUT })).stdout;

async function render(file, name) {
  await run('pdftoppm', ['-r', '60', '-png', '-singlefile', file, path.join(shots, name)], { timeout: TIMEOUT });
}

// One A4 page in portrait: 210 x 297 mm.
function assertOneA4Page(info) {
  assert.equal(info.pages, 1);
  assert.match(info.size, / pts \(A4\)$/);  // pdfinfo names the size within its tolerance
}

// The lists the dialog offers, and what each puts below the table.
const LISTS = [
  { list: 'rSchritte', title: 'Spiegelbilder – Übung für Klasse 7b', below: /^\s*1\.\s+\S/m },
  { list: 'rNotizen', title: 'Größe und Lage der Bilder', below: /Platz für Notizen/ },
];

describe('the worksheet as PDF', () => {
  for (const { list, title, below } of LISTS) {
    test(`"Arbeitsblatt als PDF…" with ${list} downloads the core's one A4 page`, { skip: lacking('downloads') }, async () => {
      const page = await openPage(env.browser, env.server.url);
      const target = await mkdtemp(path.join(folder, 'downloads-'));
      await catchDownloads(page, target);
      await openDialog(page, 'P');
      await fillDialog(page, title, list);
      const names = await expectSoonThat(() => readdir(target),
                                         (n) => n.includes('arbeitsblatt.pdf') && !n.some(isPartialDownload),
                                         'the download arbeitsblatt.pdf');
      assert.deepEqual(names, ['arbeitsblatt.pdf']);
      const file = path.join(target, 'arbeitsblatt.pdf');
      assertOneA4Page(await pdfInfo(file));
      const text = await pdfText(file);
      assert.ok(text.includes(title), text);
      assert.match(text, /Winkel zwischen den Spiegeln/);
      assert.match(text, below);
      if (list === 'rSchritte') await render(file, 'web-worksheet-download');
      await page.close();
    });
  }

  test('a title the page cannot print gets the core\'s message and the dialog stays open', async () => {
    const page = await openPage(env.browser, env.server.url);
    const target = lacking('downloads') ? null : await mkdtemp(path.join(folder, 'downloads-'));
    if (target) await catchDownloads(page, target);
    const refused = 'Winkel α';
    let expected;
    try {
      await run(KONSTRUKTION, ['--arbeitsblatt', path.join(folder, 'nie.pdf'), '--titel', refused], { timeout: TIMEOUT });
    } catch (error) {
      expected = error.stderr.trim().replace(/^konstruktion: /, '');
    }
    assert.ok(expected, 'the driver refuses the title');

    await openDialog(page, 'P');
    await fillDialog(page, refused, 'rNotizen');
    assert.equal(await answerMessage(page), expected);
    await expectSoonThat(() => focusedId(page), (id) => id === 'eTitel', 'the focus back on the title');
    assert.equal(await page.$eval('#dlgArbeitsblatt', (d) => d.open), true);
    assert.equal(await page.$eval('#eTitel', (e) => e.value), refused);

    // A title it can print then saves; the one file proves the refusal saved none.
    await typeInto(page, '#eTitel', 'Winkel alpha');
    await page.click('#arbeitsblattOk');
    await page.waitForSelector('#dlgArbeitsblatt:not([open])');
    assert.equal(await openMessage(page), null);
    if (target) {
      const names = await expectSoonThat(() => readdir(target),
                                         (n) => n.includes('arbeitsblatt.pdf') && !n.some(isPartialDownload),
                                         'the download arbeitsblatt.pdf');
      assert.deepEqual(names, ['arbeitsblatt.pdf']);
    }
    await page.close();
  });

  test('Escape closes the dialog, the focus goes back, and nothing is printed', async () => {
    const page = await openWithPrintStub();
    await page.click('#eWinkel');
    await openDialog(page, 'D');
    assert.equal(await focusedId(page), 'eTitel');
    await page.keyboard.press('Escape');
    await page.waitForSelector('#dlgArbeitsblatt:not([open])');
    await expectSoonThat(() => focusedId(page), (id) => id === 'eWinkel', 'the focus back on the angle field');
    await inputHandled(page);
    assert.equal(await page.evaluate(() => window.printCalls), 0);
    await page.close();
  });
});

// The print section as the print style sheet lays it out.
const printSection = (page) => page.$eval('#worksheet', (s) => ({
  title: s.querySelector('h1')?.textContent,
  figure: s.querySelector('svg')?.getAttribute('viewBox'),
  values: [...s.querySelectorAll('th')].map((th) => th.textContent),
  texts: [...s.querySelectorAll('td')].map((td) => td.textContent),
  steps: [...s.querySelectorAll('ol li')].map((li) => li.textContent),
  text: s.textContent,
}));

describe('printing the worksheet', () => {
  for (const { list, title } of LISTS) {
    test(`"Arbeitsblatt drucken…" with ${list} prints the worksheet alone`, async () => {
      const page = await openWithPrintStub();
      await openDialog(page, 'D');
      await fillDialog(page, title, list);
      await page.waitForFunction(() => window.printCalls === 1, { timeout: TIMEOUT });
      const sheet = await printSection(page);
      assert.equal(sheet.title, title);
      assert.match(sheet.figure, /^0 0 \d+ \d+$/);
      assert.ok(sheet.values.includes('Winkel zwischen den Spiegeln'), sheet.values.join(', '));
      if (list === 'rSchritte') assert.ok(sheet.steps.length > 0 && sheet.steps.every((s) => s.length > 0));
      else assert.deepEqual(sheet.steps, []);
      if (list === 'rNotizen') assert.match(sheet.text, /Platz für Notizen/);

      if (ENGINE !== 'webkit') {
        const file = path.join(folder, `gedruckt-${list}.pdf`);
        await writeFile(file, await page.pdf({ format: 'A4', preferCSSPageSize: true, printBackground: true }));
        assertOneA4Page(await pdfInfo(file));
        // In the order drawn: the list's two columns do not interleave.
        const text = await pdfText(file, '-raw');
        assert.ok(text.includes(title), text);
        assert.match(text, /Winkel zwischen den Spiegeln/);
        for (const step of sheet.steps) assert.ok(text.replace(/\s+/g, ' ').includes(step.replace(/\s+/g, ' ')), step);
        // Nothing else of the page: no controls, no log.
        assert.doesNotMatch(text, /freie Software|x0:/);
        if (list === 'rSchritte' && ENGINE === 'chromium') await render(file, 'web-worksheet');
      }
      await page.close();
    });
  }

  // 15 degrees, ten reflections, both chains: far more captions than a page holds.
  test('a long construction still prints on one page, its last line naming the steps left out', async () => {
    const page = await openWithPrintStub();
    await typeInto(page, '#eWinkel', '15');
    await typeInto(page, '#eAnz', '10');
    await menu(page, 'Optionen1', 'AlleBilder1');
    await expectSoonThat(() => page.$eval('#bildZahl', (e) => e.textContent), (t) => /Bilder/.test(t),
      'the run with both chains drawn');
    await openDialog(page, 'D');
    await fillDialog(page, 'Viele Schritte', 'rSchritte');
    await page.waitForFunction(() => window.printCalls === 1, { timeout: TIMEOUT });
    const sheet = await printSection(page);
    const rest = await page.$eval('#worksheet .worksheet-rest', (e) => e.textContent);
    assert.match(rest, /^… und \d+ weitere Schritte im Programm\.$/);
    assert.ok(sheet.steps.length > 10, `${sheet.steps.length} steps`);
    if (ENGINE !== 'webkit') {
      const file = path.join(folder, 'lang.pdf');
      await writeFile(file, await page.pdf({ format: 'A4', preferCSSPageSize: true, printBackground: true }));
      assertOneA4Page(await pdfInfo(file));
      assert.ok((await pdfText(file, '-raw')).includes(rest.slice(2)), 'the last line printed');
    }
    await page.close();
  });

  test('the worksheet shows the step the step bar shows', async () => {
    const page = await openWithPrintStub();
    await menu(page, 'Fenster1', 'Schritte1');
    const position = () => page.$eval('#stepPosition', (e) => e.textContent);
    const first = await expectSoonThat(position, (p) => /^Schritt 1 von \d+$/.test(p), 'the step bar open');
    const n = Number(/von (\d+)/.exec(first)[1]);
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    await expectSoonThat(position, (p) => p === `Schritt 3 von ${n}`, 'step 3 shown');
    await openDialog(page, 'D');
    await fillDialog(page, 'Drei Schritte', 'rSchritte');
    await page.waitForFunction(() => window.printCalls === 1, { timeout: TIMEOUT });
    const sheet = await printSection(page);
    assert.equal(sheet.steps.length, 3);
    assert.ok(sheet.texts.includes(`3 von ${n}`), sheet.texts.join(', '));
    await page.close();
  });
});
