// "Rückgängig" and "Wiederholen" as users reach them: Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y outside
// a text field, the menu "Bearbeiten" by mouse and by Alt+B, the buttons beside the view's by
// mouse and by finger. Each undone run is the driver's run of the scene it brings back. Then
// the guards on opening a scene (a task running, a link's locks) and the first view's status
// bar against the pointer read-out.
import assert from 'node:assert/strict';
import path from 'node:path';
import { describe } from 'node:test';
import { fileURLToPath } from 'node:url';

import {
  ENGINE, TIMEOUT, answerMessage, driverLog, expectSoon, expectSoonThat, inputHandled, lacking, logLines, menu,
  openPage, picturePixels, pointerReadout, statusTexts, typeInto, useSiteAndBrowser,
} from './fixture.mjs';
import { test } from './cases.mjs';

const EXAMPLE = fileURLToPath(new URL('../../data/beispiel.spiegel', import.meta.url));
const SHOTS = path.dirname(process.env.SPIEGEL_SCREENSHOT);

const env = useSiteAndBrowser();

const angle = (page) => page.$eval('#eWinkel', (f) => f.value);
const fields = (page, ...ids) => page.$$eval(ids.map((id) => `#${id}`).join(', '), (f) => f.map((e) => e.value));
// Whether each command is open: the menu's item and both places of its button say the same.
const commandsOpen = (page) => page.evaluate(() => {
  const state = (item, buttons) => [document.getElementById(item).getAttribute('aria-disabled') === 'false',
    ...buttons.map((id) => !document.getElementById(id).disabled)];
  return { undo: state('Rueckgaengig1', ['bRueckgaengig', 'bRueckgaengig2']),
           redo: state('Wiederholen1', ['bWiederholen', 'bWiederholen2']) };
});
const open = (undo, redo) => ({ undo: [undo, undo, undo], redo: [redo, redo, redo] });

async function chord(page, keys) {
  for (const key of keys) await page.keyboard.down(key);
  for (const key of [...keys].reverse()) await page.keyboard.up(key);
}

async function pictureOrigin(page) {
  const box = await (await page.$('#bild')).boundingBox();
  return { x: Math.round(box.x), y: Math.round(box.y) };
}

// A click on the empty picture: the focus goes there, nothing else changes.
async function focusPicture(page) {
  const o = await pictureOrigin(page);
  await page.mouse.click(o.x + 20, o.y + 20);
}

// A click on the status bar, which takes no focus: the body has it.
async function focusBody(page) {
  await page.click('#StatusBar');
  await expectSoon(() => page.evaluate(() => document.activeElement === document.body), true, 'the focus on the body');
}

// A tap on the one element of `selector` that shows.
async function tap(page, selector) {
  const shown = (await Promise.all((await page.$$(selector)).map(async (e) => [e, await e.boundingBox()])))
    .filter(([, b]) => b !== null && b.width > 0);
  assert.equal(shown.length, 1, `one ${selector} shows`);
  const [[, box]] = shown;
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

async function altB(page, letter) {
  await chord(page, ['Alt', 'KeyB']);
  await page.waitForSelector('#Rueckgaengig1', { visible: true });
  await page.keyboard.press(letter);
}

// The ways to the two commands, each as a user takes it.
const ways = [
  { name: 'Ctrl+Z and Ctrl+Shift+Z on the picture', before: focusPicture,
    undo: (page) => chord(page, ['Control', 'KeyZ']), redo: (page) => chord(page, ['Control', 'Shift', 'KeyZ']) },
  { name: 'Ctrl+Z and Ctrl+Y with the focus on the page', before: focusBody,
    undo: (page) => chord(page, ['Control', 'KeyZ']), redo: (page) => chord(page, ['Control', 'KeyY']) },
  { name: 'the menu "Bearbeiten" by mouse',
    undo: (page) => menu(page, 'Bearbeiten1', 'Rueckgaengig1'), redo: (page) => menu(page, 'Bearbeiten1', 'Wiederholen1') },
  { name: 'Alt+B and the underlined letters', before: focusPicture,
    undo: (page) => altB(page, 'KeyR'), redo: (page) => altB(page, 'KeyW') },
  { name: 'the buttons by mouse',
    undo: (page) => page.click('#bRueckgaengig'), redo: (page) => page.click('#bWiederholen') },
  // A phone (beside "Zeichnen") and a tablet (beside the view's buttons): the buttons tapped, the
  // page's controls by finger too.
  ...[[390, 844], [1024, 768]].map(([width, height]) => ({
    name: `the buttons by finger at ${width} × ${height}`, skip: lacking('touch'),
    options: { width, height, scale: 2, touch: true }, click: tap,
    undo: (page) => tap(page, '[aria-label="Rückgängig"]'), redo: (page) => tap(page, '[aria-label="Wiederholen"]'),
  })),
];

describe('Rückgängig and Wiederholen', () => {
  for (const way of ways) {
    test(`a run taken back and brought again: ${way.name}`, { skip: way.skip }, async () => {
      const page = await openPage(env.browser, env.server.url, way.options);
      const click = way.click ?? ((p, selector) => p.click(selector));
      assert.deepEqual(await commandsOpen(page), open(false, false), 'nothing to take back after the first figure');
      await typeInto(page, '#eWinkel', '30');
      await click(page, '#bZeichnen');
      await typeInto(page, '#eWinkel', '50');
      await click(page, '#bZeichnen');
      await expectSoon(() => commandsOpen(page), open(true, false), 'Rückgängig open after a changed run');
      if (way.options?.touch) {
        await page.screenshot({ path: path.join(SHOTS, `undo-touch-${way.options.width}-${ENGINE}.png`), fullPage: true });
      }

      await way.before?.(page);
      let log = await logLines(page);
      await way.undo(page);
      await expectSoon(() => angle(page), '30', 'the angle taken back');
      log = [...log, ...await driverLog(['--winkel', '30', '--dezimal', ','])];
      await expectSoon(() => logLines(page), log, 'the driver\'s run for 30° in the log');
      await expectSoon(() => commandsOpen(page), open(false, true), 'only Wiederholen open');

      await way.before?.(page);
      await way.redo(page);
      await expectSoon(() => angle(page), '50', 'the angle brought again');
      log = [...log, ...await driverLog(['--winkel', '50', '--dezimal', ','])];
      await expectSoon(() => logLines(page), log, 'the driver\'s run for 50° in the log');
      await expectSoon(() => commandsOpen(page), open(true, false), 'only Rückgängig open');
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }

  test('in a text field the keys are the field\'s own', async () => {
    const page = await openPage(env.browser, env.server.url);
    await typeInto(page, '#eWinkel', '50');
    await page.click('#bZeichnen');
    await expectSoon(() => commandsOpen(page), open(true, false), 'Rückgängig open after a changed run');
    const log = await logLines(page);
    for (const id of ['eWinkel', 'eAnz']) {
      await page.click(`#${id}`);
      await chord(page, ['Control', 'KeyZ']);
      await chord(page, ['Control', 'KeyY']);
    }
    await inputHandled(page);
    assert.deepEqual(await logLines(page), log, 'no run');
    assert.deepEqual(await commandsOpen(page), open(true, false), 'the history as it was');
    await page.close();
  });

  test('a point dragged and taken back is where it was, the run the driver\'s', async () => {
    const page = await openPage(env.browser, env.server.url);
    const o = await pictureOrigin(page);
    await page.mouse.move(o.x + 300, o.y + 180);
    await page.mouse.down();
    await page.mouse.move(o.x + 340, o.y + 200, { steps: 4 });
    await page.mouse.up();
    await expectSoon(() => fields(page, 'ePunktX', 'ePunktY'), ['340', '200'], 'the point dragged');
    let log = await logLines(page);
    await chord(page, ['Control', 'KeyZ']);  // the focus is on the picture the drag pressed
    await expectSoon(() => fields(page, 'ePunktX', 'ePunktY'), ['300', '180'], 'the point back in its fields');
    log = [...log, ...await driverLog(['--dezimal', ','])];
    await expectSoon(() => logLines(page), log, 'the driver\'s run of the default scene');
    await chord(page, ['Control', 'Shift', 'KeyZ']);
    await expectSoon(() => fields(page, 'ePunktX', 'ePunktY'), ['340', '200'], 'the point dragged again');
    log = [...log, ...await driverLog(['--punkt', '340', '200', '--dezimal', ','])];
    await expectSoon(() => logLines(page), log, 'the driver\'s run of the dragged point');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('the menu "Bearbeiten" between "Datei" and "Extras", its items and keys named', async () => {
    const page = await openPage(env.browser, env.server.url);
    assert.deepEqual(await page.$$eval('.menu-title', (t) => t.map((e) => e.id)),
                     ['Datei1', 'Bearbeiten1', 'Optionen1', 'Fenster1', 'Hilfe1']);
    await page.click('#Bearbeiten1');
    await page.waitForSelector('#Rueckgaengig1', { visible: true });
    assert.deepEqual(await page.$$eval('#Bearbeiten1 + .menu-items button', (items) => items.map((b) => [
      b.id, b.innerHTML, b.getAttribute('aria-keyshortcuts'), b.getAttribute('aria-disabled')])), [
      ['Rueckgaengig1', '<u>R</u>ückgängig', 'Control+Z', 'true'],
      ['Wiederholen1', '<u>W</u>iederholen', 'Control+Shift+Z Control+Y', 'true'],
    ]);
    await page.screenshot({ path: path.join(SHOTS, `undo-menu-${ENGINE}.png`) });
    // A closed command does nothing: the menu closes, no run.
    const log = await logLines(page);
    await page.click('#Rueckgaengig1');
    await page.waitForSelector('#Rueckgaengig1', { hidden: true });
    await inputHandled(page);
    assert.deepEqual(await logLines(page), log);
    await page.close();
  });
});

// The driver's default scene with another angle and count, as a link to this site.
async function linkWith(page, changes, extra = '') {
  const address = await page.evaluate((c) => {
    const { program, mainWindow } = window.spiegelung;
    return program.sceneLink(location.href.split('#')[0], { ...mainWindow.controls(), ...c }, 0).address;
  }, changes);
  return address + extra;
}

// A scene file dropped on the page through the browser's own drag and drop.
async function dropFile(page, file) {
  const cdp = await page.createCDPSession();
  const data = { items: [], files: [file], dragOperationsMask: 1 };
  for (const type of ['dragEnter', 'dragOver', 'drop']) {
    await cdp.send('Input.dispatchDragEvent', { type, x: 300, y: 200, data });
  }
  await cdp.detach();
}

async function openThroughMenu(page, file) {
  const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: TIMEOUT }),
                                       menu(page, 'Datei1', 'SzeneOeffnen1')]);
  await chooser.accept([file]);
}

const TASK_REFUSAL = 'Während einer Aufgabe öffnet das Programm keine Szene. Beenden Sie zuerst die Aufgabe.';
const LOCK_REFUSAL = 'Die Szene würde gesperrte Werte ändern (Winkel, Anzahl).';
const fileRefused = (reason) => `Die Szene „beispiel.spiegel“ wurde nicht geöffnet: ${reason}`;
const linkRefused = (reason) => `Der Link wurde nicht geöffnet: ${reason}`;

// What a refused scene must leave: the fields, their locks, the log and the picture.
const shownState = (page) => Promise.all([
  page.$$eval('#eAnz, #eWinkel', (f) => f.map((e) => [e.value, e.readOnly])), logLines(page), picturePixels(page),
]);

describe('no scene opens against a task or a link\'s locks', () => {
  const refusals = [
    { name: 'a file dropped', skip: lacking('dropFile'), open: (page) => dropFile(page, EXAMPLE),
      message: fileRefused },
    { name: 'a new link', open: async (page) => page.goto(await linkWith(page, { winkel: '40', anzahl: 3 })),
      message: linkRefused },
  ];
  for (const refusal of refusals) {
    test(`${refusal.name} while a task runs: refused, the task's picture stays`, { skip: refusal.skip }, async () => {
      const page = await openPage(env.browser, `${env.server.url}?aufgabe=4242&art=alle`);
      await menu(page, 'Optionen1', 'Aufgabe1');
      await expectSoonThat(() => page.$eval('#lFrage', (e) => e.textContent), (t) => t !== '', 'the task\'s question');
      const before = await shownState(page);
      await refusal.open(page);
      assert.equal(await answerMessage(page), refusal.message(TASK_REFUSAL));
      await inputHandled(page);
      assert.deepEqual(await shownState(page), before, 'fields, log and the task\'s picture as they were');
      assert.equal(await page.$eval('#Aufgabe', (bar) => bar.hidden), false, 'the task still runs');
      assert.deepEqual(page.errors, []);
      await page.close();
    });

    test(`${refusal.name} on a view with "sperre=winkel,anzahl": refused, nothing locked changes`, { skip: refusal.skip }, async () => {
      const page = await openPage(env.browser, `${env.server.url}#sperre=winkel,anzahl`);
      const before = await shownState(page);
      assert.deepEqual(before[0], [['1', true], ['30', true]], 'the locked fields read-only');
      await refusal.open(page);
      assert.equal(await answerMessage(page), refusal.message(LOCK_REFUSAL));
      await inputHandled(page);
      assert.deepEqual(await shownState(page), before, 'fields, locks, log and picture as they were');
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }

  test('"Szene öffnen…" on a locked view: refused with the message', async () => {
    const page = await openPage(env.browser, `${env.server.url}#sperre=winkel,anzahl`);
    const before = await shownState(page);
    await openThroughMenu(page, EXAMPLE);
    assert.equal(await answerMessage(page), fileRefused(LOCK_REFUSAL));
    await inputHandled(page);
    assert.deepEqual(await shownState(page), before);
    await page.close();
  });

  test('a link that keeps the locked values opens, the locks stay', async () => {
    const page = await openPage(env.browser, `${env.server.url}#sperre=winkel,anzahl`);
    const start = (await logLines(page)).length;
    await page.goto(await linkWith(page, { hilfslinien: false }, '&sperre=winkel,anzahl'));
    const expected = await driverLog(['--ohne-hilfslinien', '--dezimal', ',']);
    await expectSoon(async () => (await logLines(page)).slice(start), expected, 'the link\'s run in the log');
    assert.deepEqual((await shownState(page))[0], [['1', true], ['30', true]]);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

// The view the read-out implies at picture pixel `px`: world = (px - c) / scale + c - pan,
// c half the picture's size, rounded.
const world = (px, size, pan, scale) => (px - Math.floor(size / 2)) / scale + Math.floor(size / 2) - pan;

describe('the first view', () => {
  const sizes = [[390, 844], [1024, 768], [1366, 768]];
  for (const [width, height] of sizes) {
    test(`at ${width} × ${height} the status bar names the view the pointer read-out shows`,
         { skip: width < 447 && lacking('narrowWindow') }, async () => {
      const page = await openPage(env.browser, env.server.url, { width, height });
      const [x0, y0, scale] = (await statusTexts(page)).slice(0, 3)
        .map((text) => Number(text.split(': ')[1].replace(',', '.')));
      const box = await (await page.$('#bild')).boundingBox();
      const size = [Math.round(box.width), Math.round(box.height)];
      let previous = await pointerReadout(page);
      for (const [px, py] of [[10, 10], [size[0] - 11, size[1] - 11]]) {
        await page.mouse.move(box.x + px, box.y + py);
        // Far apart, the two pixels read out differently: a new text is this move's.
        const readout = await expectSoonThat(() => pointerReadout(page),
                                             (t) => t !== previous && /^\(-?\d+;-?\d+\)$/.test(t),
                                             `the read-out at (${px}, ${py})`);
        previous = readout;
        const [wx, wy] = readout.slice(1, -1).split(';').map(Number);
        // The read-out's rounding, and the panel's scale to two places, which grows with the
        // distance from the picture's centre.
        const slack = (p, n) => 1 + Math.abs(p - Math.floor(n / 2)) * 0.005 / (scale * scale);
        assert.ok(Math.abs(wx - world(px, size[0], x0, scale)) <= slack(px, size[0]) &&
                  Math.abs(wy - world(py, size[1], y0, scale)) <= slack(py, size[1]),
                  `read-out ${readout} at (${px}, ${py}) against x0 ${x0}, y0 ${y0}, scale ${scale}, picture ${size}`);
      }
      await page.close();
    });
  }
});
