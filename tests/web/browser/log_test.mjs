// The log panel: its capacity, typing into it, clearing, and copy, save and print of its lines.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdtemp, readdir, readFile, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe } from 'node:test';
import { promisify } from 'node:util';

import {
  TIMEOUT, allowClipboard, answerMessage, catchDownloads, driverLog, expectSoon, expectSoonThat, inputHandled,
  isPartialDownload, lacking, logLines, menu,
  openMessage, openPage, picturePixels, typeInto, useSiteAndBrowser,
} from './fixture.mjs';
import { test } from './cases.mjs';

const CAPACITY = 65536;  // characters, every line end counting as one
const FULL = 'Fehler bei Einfügen von RichEdit-Zeile\n' +
  'Das Log ist voll. „Log löschen“ im Menü „Fenster“ leert es.';

const env = useSiteAndBrowser();
let scratch;
before(async () => {
  scratch = await mkdtemp(path.join(os.tmpdir(), 'spiegelung-log-'));
});
after(async () => {
  if (scratch) await rm(scratch, { recursive: true, force: true });
});

const chars = (lines) => lines.reduce((n, line) => n + line.length + 1, 0);

// The heaviest scene: 465 lines a run, so a few clicks fill the log.
async function heavyScene(page) {
  await menu(page, 'Optionen1', 'Optionen2');
  await typeInto(page, '#eAugeX', '230');
  await typeInto(page, '#eAugeY', '196');
  await typeInto(page, '#ePunktX', '210');
  await typeInto(page, '#ePunktY', '150');
  await page.click('#OKBtn');
  await page.waitForSelector('#dlgOpt:not([open])');
  await typeInto(page, '#eWinkel', '8');
  await typeInto(page, '#eAnz', '10');
}

// Pastes text at the caret through the clipboard, as a user does with Ctrl+V.
async function paste(page, text) {
  await allowClipboard(env.browser, env.server.url.slice(0, -1));
  await page.evaluate((t) => navigator.clipboard.writeText(t), text);
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyV');
  await page.keyboard.up('Control');
}

// Moves the caret to the end of the log text.
async function caretToEnd(page) {
  await page.click('#reLog');
  await page.keyboard.down('Control');
  await page.keyboard.press('End');
  await page.keyboard.up('Control');
}

// Draws the heaviest scene with "Zeichnen" until a run ends in the message box; each click ends
// in a whole run in the log or in the box. Returns the clicks and the box's text.
async function drawUntilMessage(page, runLength) {
  const state = async () => ({ lines: (await logLines(page)).length, message: await openMessage(page) });
  let clicks = 0;
  let message = null;
  while (clicks < 40 && message === null) {
    const before = (await logLines(page)).length;
    await page.click('#bZeichnen');
    clicks++;
    ({ message } = await expectSoonThat(state, (s) => s.message !== null || s.lines === before + runLength,
                                        `run ${clicks} in the log or the message`));
  }
  return { clicks, message: await answerMessage(page) };
}

// The log panel's notice of a full log, while it shows.
const fullNotice = (page) => page.$eval('#Form2', (panel) => {
  const notice = panel.querySelector('.log-notice');
  return notice && !notice.hidden && notice.getClientRects().length > 0 ? notice.textContent : null;
});
const NOTICE = 'Das Log ist voll; neue Zeilen werden nicht mehr angefügt. „Löschen“ hier oder „Log löschen“ im Menü „Fenster“ leert es.';

describe('log capacity', () => {
  test('a run that overfills the log stops with the message once and keeps what fitted', async () => {
    const page = await openPage(env.browser, env.server.url);
    await menu(page, 'Fenster1', 'Loglschen1');
    await expectSoon(() => logLines(page), [], 'the log emptied');
    await heavyScene(page);
    const run = await driverLog(['--winkel', '8', '--anz', '10', '--auge', '230', '196',
                                 '--punkt', '210', '150', '--dezimal', ',']);
    assert.equal(run.length, 465);

    const { clicks, message } = await drawUntilMessage(page, run.length);
    assert.equal(message, FULL);
    const lines = await logLines(page);
    const full = (clicks - 1) * run.length;
    assert.ok(clicks > 1 && lines.length >= full && lines.length < full + run.length);
    assert.deepEqual(lines.slice(full), run.slice(0, lines.length - full));
    assert.ok(chars(lines) <= CAPACITY);
    assert.ok(chars(lines) + run[lines.length - full].length + 1 > CAPACITY, 'the next line did not fit');
    assert.equal(await fullNotice(page), NOTICE);

    // A full log takes no line of a further run, which still draws; the box said it once, the
    // notice says it now, and no box stops the next run: by the button, by the menu's keys, by
    // a drag's release. Each run is announced.
    const announced = () => page.$eval('#announce', (region) => region.textContent);
    // Far from the figure, at the picture's lower left: a press there pans.
    const o = await page.$eval('#bild', (c) => {
      const r = c.getBoundingClientRect();
      return { x: r.left + 30, y: r.bottom - 30 };
    });
    const again = {
      button: () => page.click('#bZeichnen'),
      keys: async () => {
        await page.keyboard.down('Alt');
        await page.keyboard.press('KeyD');
        await page.keyboard.up('Alt');
        await expectSoon(() => page.evaluate(() => document.activeElement.id), 'Zeichnen1', 'the focus on "Zeichnen"');
        await page.keyboard.press('Enter');
      },
      drag: async () => {
        await page.mouse.move(o.x, o.y);
        await page.mouse.down();
        await page.mouse.move(o.x + 30, o.y - 20, { steps: 3 });
        await page.mouse.up();
      },
    };
    for (const [how, act] of Object.entries(again)) {
      const before = await announced();
      await act();
      await expectSoonThat(announced, (text) => text !== before, `the run by the ${how} announced`);
      await inputHandled(page);
      assert.equal(await openMessage(page), null, `no message box after the run by the ${how}`);
      assert.equal(await fullNotice(page), NOTICE);
    }
    assert.deepEqual(await logLines(page), lines);

    // Emptied, the log takes runs again and the notice goes; filling it again shows the box
    // again, once.
    await page.click('#logClear');
    await expectSoon(() => logLines(page), [], 'the log cleared');
    await expectSoon(() => fullNotice(page), null, 'the notice gone with the emptied log');
    await page.click('#bZeichnen');
    await expectSoon(() => logLines(page), run, 'the run in the cleared log');
    await expectSoon(() => openMessage(page), null, 'no message box');
    assert.equal((await drawUntilMessage(page, run.length)).message, FULL);
    assert.equal(await fullNotice(page), NOTICE);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('typing into the log adds to it up to the capacity, and no further', { skip: lacking('clipboard') }, async () => {
    const page = await openPage(env.browser, env.server.url);
    const before = await logLines(page);
    await caretToEnd(page);
    await page.keyboard.press('Enter');
    await page.keyboard.type('Notiz: 1,5');
    await expectSoon(() => logLines(page), [...before, 'Notiz: 1,5'], 'the typed line in the log');

    // Fill to the last character, then one more is refused.
    const room = CAPACITY - chars(await logLines(page));
    await paste(page, 'x'.repeat(room));
    await expectSoon(async () => chars(await logLines(page)), CAPACITY, 'the pasted text filling the log');
    await page.keyboard.type('y');
    await inputHandled(page);
    assert.equal(chars(await logLines(page)), CAPACITY);
    assert.ok(!(await page.$eval('#reLog', (log) => log.value.includes('y'))));
    await page.click('#bZeichnen');
    assert.equal(await answerMessage(page), FULL);
    await page.close();
  });
});

describe('log commands', () => {
  test('the lines show on the screen, and an emptied log looks empty', { skip: lacking('elementShot') }, async () => {
    const page = await openPage(env.browser, env.server.url);
    // The log's area as the screen shows it, as a short digest.
    const look = async () => createHash('sha256').update(await (await page.$('#reLog')).screenshot()).digest('hex');
    await menu(page, 'Fenster1', 'Loglschen1');
    await expectSoon(() => logLines(page), [], 'the emptied log');
    const empty = await look();
    await page.click('#bZeichnen');
    await expectSoonThat(() => logLines(page), (l) => l.length > 0, 'the run in the log');
    await expectSoonThat(look, (shown) => shown !== empty, 'the run\'s lines on the screen');
    await page.close();
  });

  test('"Log löschen" empties the log, hidden or shown; a picture clear keeps it', async () => {
    const page = await openPage(env.browser, env.server.url);
    const hidden = () => page.$eval('#Form2', (p) => p.hidden);
    await page.click('#logClose');
    await expectSoon(hidden, true, 'the log panel hidden');
    await menu(page, 'Fenster1', 'Loglschen1');
    await menu(page, 'Fenster1', 'Log1');
    await expectSoon(hidden, false, 'the log panel shown');
    await expectSoon(() => logLines(page), [], 'the emptied log');
    await page.keyboard.press('Escape');  // the log has the focus
    await expectSoon(hidden, true, 'the log panel closed by Escape');
    await menu(page, 'Fenster1', 'Log1');
    await expectSoon(hidden, false, 'the log panel shown again');
    await page.click('#bZeichnen');
    const lines = await expectSoonThat(() => logLines(page), (l) => l.length > 0, 'the run in the log');
    const drawn = await picturePixels(page);
    await page.click('#bLoeschen');
    await expectSoonThat(() => picturePixels(page), (p) => p !== drawn, 'the picture cleared');
    assert.deepEqual(await logLines(page), lines);
    await page.close();
  });

  test('"Speichern" saves the lines as a text file', { skip: lacking('downloads') }, async () => {
    const page = await openPage(env.browser, env.server.url);
    await page.click('#bZeichnen');
    const folder = await mkdtemp(path.join(scratch, 'save-'));
    await catchDownloads(page, folder);
    await page.click('#logSave');
    const finished = async () => (await readdir(folder)).filter((f) => !isPartialDownload(f));
    const files = await expectSoonThat(finished, (names) => names.length > 0, 'the downloaded file');
    assert.deepEqual(files, ['spiegelung-log.txt']);
    const lines = await logLines(page);
    assert.equal(await readFile(path.join(folder, files[0]), 'utf8'), lines.map((l) => `${l}\n`).join(''));
    await page.close();
  });

  test('"Kopieren" puts the lines on the clipboard', { skip: lacking('clipboard') }, async () => {
    const page = await openPage(env.browser, env.server.url);
    await allowClipboard(env.browser, env.server.url.slice(0, -1));
    await page.click('#logCopy');
    await page.focus('#reLog');  // reading the clipboard needs a focused page
    await expectSoon(() => page.evaluate(() => navigator.clipboard.readText()),
                     (await logLines(page)).map((l) => `${l}\n`).join(''), 'the log\'s lines on the clipboard');
    await page.close();
  });

  test('"Drucken" prints one line per log line, long lines continuing below', { skip: lacking('clipboard') }, async () => {
    const page = await openPage(env.browser, env.server.url, { locale: 'en-US' });
    const long = `Notiz ${'lang '.repeat(40)}Ende`;
    await caretToEnd(page);
    await page.keyboard.press('Enter');
    await paste(page, long);
    const lines = await expectSoonThat(() => logLines(page), (l) => l.at(-1) === long, 'the pasted line in the log');
    // The browser's own print dialog is not the page's: the test stands in for it and
    // renders what the page hands to the printer.
    await page.evaluate(() => {
      window.print = () => { window.printCalls = (window.printCalls || 0) + 1; };
    });
    await page.click('#logPrint');
    await expectSoon(() => page.evaluate(() => window.printCalls), 1, 'one call to print');
    const pdf = path.join(scratch, 'log.pdf');
    await writeFile(pdf, await page.pdf({ format: 'A4', timeout: TIMEOUT }));
    const { stdout } = await promisify(execFile)('pdftotext', ['-layout', pdf, '-'], { timeout: TIMEOUT });
    const printed = stdout.split(/[\n\f]/).map((l) => l.trim()).filter((l) => l !== '');
    // Every log line but the long one prints as one line; the long one fills several.
    assert.deepEqual(printed.slice(0, lines.length - 1), lines.slice(0, -1));
    const rest = printed.slice(lines.length - 1);
    assert.ok(rest.length > 1, 'the long line continues on the next printed line');
    assert.equal(rest.join(' ').replace(/\s+/g, ' '), long.trim().replace(/\s+/g, ' '));
    await page.close();
  });
});
