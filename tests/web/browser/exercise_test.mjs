// The exercise "Aufgabe" in the menu "Extras" as a learner meets it: started by mouse and
// keyboard, markers by click, drag, finger and keys, "Marke entfernen", nothing of the answer
// before "Prüfen", the check against the driver's for the same task and markers, a new task, the
// count of solved tasks, and the page given back as it was by the button and by Escape.
import assert from 'node:assert/strict';
import path from 'node:path';
import { describe } from 'node:test';

import {
  driverLog, expectSoon, expectSoonThat, focusedId, inputHandled, lacking, logLines, menu, openPage,
  picturePixels, typeInto, useSiteAndBrowser,
} from './fixture.mjs';
import { test } from './cases.mjs';

const env = useSiteAndBrowser();
const SEED = 4242;
const url = (extra = '') => `${env.server.url}?aufgabe=${SEED}&art=alle${extra}`;

// The driver's task and its check of markers given in scene coordinates.
async function driverTask(markers = []) {
  const answer = markers.map(([x, y]) => `${x};${y}`).join(' ');
  const lines = await driverLog(['--aufgabe', 'alle', String(SEED), '--antwort', answer]);
  const missing = lines.filter((l) => l.startsWith('fehlt: ')).map((l) => {
    const [x, y] = l.slice(7).split(' – ')[0].split(' ; ').map(Number);
    return { x, y, hint: l.split(' – ')[1] ?? '' };
  });
  return { question: lines[1], verdicts: lines.slice(2).filter((l) => /^(richtig|falsch)/.test(l)), missing, total: lines.at(-1) };
}

// The feedback the page must show for the driver's verdict, as the desktop's bar words it.
function expectedFeedback(driver) {
  const [, right, asked] = driver.total.match(/^Richtig: (\d+) von (\d+)$/);
  const lines = [`${right} von ${asked} ${asked === '1' ? 'Bild' : 'Bildern'} richtig.`];
  driver.verdicts.forEach((v, i) => {
    if (v.startsWith('falsch: ')) lines.push(`• Kreuz ${i + 1}: ${v.slice(8)}`);
  });
  for (const m of driver.missing) if (m.hint) lines.push(`• ${m.hint}`);
  return lines.join('\n');
}

const shown = (page, id) => page.$eval(`#${id}`, (e) => !e.hidden && e.getClientRects().length > 0);
const text = (page, id) => page.$eval(`#${id}`, (e) => e.textContent);
const description = (page) => page.$eval('#bild', (c) => c.getAttribute('aria-label'));

// Pixels of the check's colours (green, red, orange): the placed markers add none of them
// before "Prüfen".
function verdictPixels(page) {
  return page.$eval('#bild', (canvas) => {
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const near = (i, [r, g, b]) => Math.abs(data[i] - r) + Math.abs(data[i + 1] - g) + Math.abs(data[i + 2] - b) < 40;
    let n = 0;
    for (let i = 0; i < data.length; i += 4) {
      if (near(i, [0, 150, 0]) || near(i, [220, 0, 0]) || near(i, [230, 120, 0])) n += 1;
    }
    return n;
  });
}

// Scene coordinates as picture pixels: a task's view has scale 1 and no pan, so a pixel is a
// scene coordinate (the driver's check of the same markers confirms it).
const pixel = ({ x, y }) => [Math.round(x), Math.round(y)];

async function pictureBox(page) {
  return (await page.$('#bild')).boundingBox();
}

async function clickAt(page, [x, y], button = 'left') {
  const box = await pictureBox(page);
  await page.mouse.move(box.x + x + 0.5, box.y + y + 0.5);
  await page.mouse.down({ button });
  await page.mouse.up({ button });
}

// What the page shows before a task, to compare after it ends.
function pageState(page) {
  return Promise.all([picturePixels(page), logLines(page), description(page), shown(page, 'Form2'),
    page.$eval('#eWinkel', (e) => e.value)]);
}

async function startByMenu(page) {
  await menu(page, 'Optionen1', 'Aufgabe1');
}

async function startByKeys(page) {
  await page.keyboard.down('Alt');
  await page.keyboard.press('KeyX');
  await page.keyboard.up('Alt');
  await expectSoon(() => focusedId(page), 'Optionen2', 'the menu Extras open at its first item');
  await page.keyboard.press('KeyA');  // &Aufgabe
}

async function waitForTask(page, question) {
  await expectSoon(() => text(page, 'lFrage'), question, 'the task\'s question in the bar');
}

async function check(page) {
  await page.click('#bPruefen');
  return expectSoonThat(() => text(page, 'lRueckmeldung'), (t) => / richtig\./.test(t), 'the check\'s feedback');
}

describe('exercise', () => {
  const ways = [
    { name: 'mouse', start: startByMenu, end: (page) => page.click('#bAufgabeBeenden') },
    { name: 'keyboard', start: startByKeys, end: (page) => page.keyboard.press('Escape') },
  ];
  for (const way of ways) {
    test(`started and ended by ${way.name}: the question alone, the page given back as it was`, async () => {
      const page = await openPage(env.browser, url());
      await page.click('#bZeichnen');
      await menu(page, 'Fenster1', 'Log1');
      const before = await pageState(page);
      const { question } = await driverTask();
      await way.start(page);
      await waitForTask(page, question);
      assert.equal(await text(page, 'lAufgabenNr'), `Nr. ${SEED}`);
      assert.equal(await text(page, 'Aufgabe1'), 'Aufgabe beenden');
      assert.equal(await description(page), question);
      assert.equal(await shown(page, 'Form2'), false, 'the log panel is hidden');
      assert.equal(await shown(page, 'bildZahl'), false, 'the count of images is hidden');
      await way.end(page);
      await expectSoon(() => shown(page, 'Aufgabe'), false, 'the bar gone');
      assert.deepEqual(await pageState(page), before);
      assert.equal(await text(page, 'Aufgabe1'), 'Aufgabe');
      assert.deepEqual(page.errors, []);
    });
  }

  test('markers by click, drag, right click and keys; before Prüfen nothing of the answer; the check as the driver\'s', async () => {
    const page = await openPage(env.browser, url());
    const logBefore = await logLines(page);
    const { question, missing } = await driverTask();
    assert.equal(missing.length, 3);
    await startByMenu(page);
    await waitForTask(page, question);
    const [a, b, c] = missing.map(pixel);
    const unmarked = await verdictPixels(page);

    // A click on the first image; a marker dragged from beside the second onto it.
    await clickAt(page, a);
    const box = await pictureBox(page);
    await page.mouse.move(box.x + b[0] + 40.5, box.y + b[1] + 30.5);
    await page.mouse.down();
    await page.mouse.move(box.x + b[0] + 20.5, box.y + b[1] + 15.5);
    await page.mouse.move(box.x + b[0] + 0.5, box.y + b[1] + 0.5);
    await page.mouse.up();
    // A stray marker taken away by the right button.
    await clickAt(page, [30, 30]);
    await clickAt(page, [30, 30], 'right');

    // The third by keys: Enter in the middle, the arrows onto the image (Shift: 10 pixels).
    const [w, h] = await page.$eval('#bild', (e) => [e.clientWidth, e.clientHeight]);
    await page.keyboard.press('Enter');
    let at = [Math.floor(w / 2), Math.floor(h / 2)];
    for (const axis of [0, 1]) {
      const keys = axis === 0 ? ['ArrowLeft', 'ArrowRight'] : ['ArrowUp', 'ArrowDown'];
      const key = c[axis] < at[axis] ? keys[0] : keys[1];
      const step = Math.sign(c[axis] - at[axis]);
      while (Math.abs(c[axis] - at[axis]) >= 10) {
        await page.keyboard.down('Shift');
        await page.keyboard.press(key);
        await page.keyboard.up('Shift');
        at[axis] += 10 * step;
      }
      while (at[axis] !== c[axis]) {
        await page.keyboard.press(key);
        at[axis] += step;
      }
    }
    // A fourth by Enter, then taken away by Delete: it is the chosen one.
    await page.keyboard.press('Enter');
    await page.keyboard.press('Delete');
    await inputHandled(page);

    assert.equal(await verdictPixels(page), unmarked, 'no verdict before Prüfen');
    assert.equal(await description(page), question);
    assert.equal(await text(page, 'lRueckmeldung'), '');
    assert.deepEqual(await logLines(page), logBefore);

    const feedback = await check(page);
    assert.equal(feedback, expectedFeedback(await driverTask([a, b, c])));
    assert.equal(feedback.split('\n')[0], '3 von 3 Bildern richtig.');
    await expectSoon(() => text(page, 'lGeloest'), 'Gelöst: 1', 'the solved task counted');
    assert.equal(await description(page), `${question} 3 von 3 Bildern richtig.`);
    assert.ok(await verdictPixels(page) > unmarked, 'the verdicts drawn');
    assert.equal(await page.$eval('#bPruefen', (e) => e.disabled), true);
    assert.deepEqual(await logLines(page), logBefore);
    assert.deepEqual(page.errors, []);
  });

  test('Ctrl+Z takes back a marker and Ctrl+Shift+Z brings it again; the scene\'s history waits for the end', async () => {
    const page = await openPage(env.browser, url());
    const undoOpen = () => page.$eval('#Rueckgaengig1', (item) => item.getAttribute('aria-disabled') === 'false');
    const chord = async (...keys) => {
      for (const key of keys) await page.keyboard.down(key);
      for (const key of keys.reverse()) await page.keyboard.up(key);
    };
    await typeInto(page, '#eWinkel', '50');
    await page.click('#bZeichnen');
    await expectSoon(undoOpen, true, 'the run undoable');
    await startByMenu(page);
    await waitForTask(page, (await driverTask()).question);
    await expectSoon(undoOpen, false, 'no marker to take back');
    const unmarked = await picturePixels(page);
    await clickAt(page, [30, 30]);
    await expectSoon(undoOpen, true, 'the marker undoable');
    await chord('Control', 'KeyZ');
    await expectSoon(() => picturePixels(page), unmarked, 'the task\'s picture without the marker');
    await chord('Control', 'Shift', 'KeyZ');
    await expectSoonThat(() => picturePixels(page), (p) => p !== unmarked, 'the marker drawn again');
    assert.equal(await page.$eval('#eWinkel', (e) => e.value), '50', 'the scene untouched');
    await page.keyboard.press('Escape');
    await expectSoon(() => shown(page, 'Aufgabe'), false, 'the task ended');
    await expectSoon(undoOpen, true, 'the scene\'s history again');
    await chord('Control', 'KeyZ');
    await expectSoon(() => page.$eval('#eWinkel', (e) => e.value), '30', 'the run before the task taken back');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('on a phone a marker is taken back and brought again by the buttons, tapped', { skip: lacking('touch') }, async () => {
    const page = await openPage(env.browser, url(), { width: 390, height: 844, scale: 2, touch: true });
    const tapShown = async (label) => {
      const [button] = await page.$$(`button[aria-label="${label}"]:not([disabled])`).then((all) => Promise.all(
        all.map(async (b) => [b, await b.boundingBox()]))).then((all) => all.filter(([, r]) => r && r.width >= 44));
      assert.ok(button, `a ${label} button to tap`);
      const r = await button[0].boundingBox();
      await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
    };
    await startByMenu(page);
    await waitForTask(page, (await driverTask()).question);
    const box = await pictureBox(page);
    const unmarked = await picturePixels(page);
    await page.touchscreen.tap(box.x + 20.5, box.y + 20.5);
    await expectSoonThat(() => picturePixels(page), (p) => p !== unmarked, 'the marker drawn');
    await expectSoonThat(() => page.$$eval('button[aria-label="Rückgängig"]:not([disabled])', (b) => b.length),
                         (n) => n > 0, 'Rückgängig open');
    await tapShown('Rückgängig');
    await expectSoon(() => picturePixels(page), unmarked, 'the task\'s picture without the marker');
    await tapShown('Wiederholen');
    await expectSoonThat(() => picturePixels(page), (p) => p !== unmarked, 'the marker drawn again');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('markers by finger: a wrong one gets the driver\'s hint', { skip: lacking('touch') }, async () => {
    const page = await openPage(env.browser, url(), { width: 360, height: 740, scale: 2, touch: true });
    const { question, missing } = await driverTask();
    await startByMenu(page);
    await waitForTask(page, question);
    const box = await pictureBox(page);
    // The phone's picture is smaller: an image in it, and a spot where none lies.
    const inside = missing.map(pixel).find(([x, y]) => x < box.width - 10 && y < box.height - 10);
    const spots = [inside, [20, 20]];
    for (const [x, y] of spots) await page.touchscreen.tap(box.x + x + 0.5, box.y + y + 0.5);
    await inputHandled(page);
    const feedback = await check(page);
    assert.equal(feedback, expectedFeedback(await driverTask(spots)));
    // Every button of the bar fits the phone and takes a finger.
    const sizes = await page.$$eval('#Aufgabe button', (all) => all.map((b) => {
      const r = b.getBoundingClientRect();
      return { id: b.id, w: r.width, h: r.height, right: r.right };
    }));
    for (const s of sizes) {
      assert.ok(s.w >= 44 && s.h >= 44 && s.right <= 360, `${s.id}: ${s.w} × ${s.h}, right edge ${s.right}`);
    }
    assert.deepEqual(page.errors, []);
  });

  // "Marke entfernen": a tap chooses a marker, a tap on the button takes it away; offered only
  // while a marker is chosen and the task is open. The mouse does the same where the engine has
  // no touch.
  const removers = [
    { name: 'finger', skip: lacking('touch'), options: { width: 360, height: 740, scale: 2, touch: true },
      tap: (page, x, y) => page.touchscreen.tap(x, y) },
    { name: 'mouse', skip: false, options: {}, tap: (page, x, y) => page.mouse.click(x, y) },
  ];
  for (const way of removers) {
    test(`Marke entfernen by ${way.name}: the chosen marker goes, the others stay`, { skip: way.skip }, async () => {
      const page = await openPage(env.browser, url(), way.options);
      await startByMenu(page);
      await waitForTask(page, (await driverTask()).question);
      const markers = () => page.evaluate(() => window.spiegelung.mainWindow.exercise.core.markerCount());
      const markerAt = (at) => page.evaluate(([x, y]) => window.spiegelung.mainWindow.exercise.core.markerAt(x, y), at);
      const enabled = () => page.$eval('#bMarkeEntfernen', (b) => !b.disabled);
      const box = await pictureBox(page);
      const tapPicture = ([x, y]) => way.tap(page, box.x + x + 0.5, box.y + y + 0.5);
      const tapButton = async () => {
        const b = await (await page.$('#bMarkeEntfernen')).boundingBox();
        await way.tap(page, b.x + b.width / 2, b.y + b.height / 2);
      };
      assert.equal(await enabled(), false, 'nothing chosen yet');

      const [gone, kept] = [[40, 40], [150, 90]];
      await tapPicture(gone);
      await tapPicture(kept);
      await expectSoon(markers, 2, 'two markers placed');
      await expectSoon(enabled, true, 'the button offered for the marker just placed');
      await tapPicture(gone);  // chooses the first marker again
      await tapButton();
      await expectSoon(markers, 1, 'the chosen marker removed');
      assert.equal(await markerAt(gone), null);
      assert.equal(await markerAt(kept), 0, 'the other marker stays');
      await expectSoon(enabled, false, 'the button off with nothing chosen');

      await tapPicture(kept);
      await expectSoon(enabled, true, 'the button offered for the marker chosen');
      await check(page);
      await expectSoon(enabled, false, 'the button off in a checked task');
      await tapButton();
      await inputHandled(page);
      assert.equal(await markers(), 1, 'a checked task keeps its markers');
      assert.deepEqual(page.errors, []);
    });
  }

  test('Wie viele Bilder?: a count outside 0 to 40 is refused, a given one is judged as by the driver', async () => {
    const page = await openPage(env.browser, `${env.server.url}?aufgabe=${SEED}&art=anzahl`);
    const lines = await driverLog(['--aufgabe', 'anzahl', String(SEED), '--antwort', '', '--anzahl', '2']);
    await startByMenu(page);
    await waitForTask(page, lines[1]);
    for (const typed of ['41', 'zwei', '']) {
      await typeInto(page, '#eAnzahlBilder', typed);
      await page.click('#bPruefen');
      await expectSoon(() => text(page, 'lRueckmeldung'), 'Die Anzahl muss eine ganze Zahl von 0 bis 40 sein.',
        `the refusal of "${typed}"`);
      assert.equal(await page.$eval('#bPruefen', (e) => e.disabled), false, 'the task stays open');
    }
    await typeInto(page, '#eAnzahlBilder', '2');
    const feedback = await check(page);
    assert.equal(feedback.split('\n')[1], lines.find((l) => l.startsWith('Anzahl: ')).slice(8));
  });

  test('Neue Aufgabe: another number, the markers and the feedback gone', async () => {
    const page = await openPage(env.browser, url());
    await startByMenu(page);
    await waitForTask(page, (await driverTask()).question);
    await clickAt(page, [40, 40]);
    await check(page);
    await page.click('#bNeueAufgabe');
    await expectSoonThat(() => text(page, 'lAufgabenNr'), (t) => t !== `Nr. ${SEED}`, 'a new task\'s number');
    const seed = Number((await text(page, 'lAufgabenNr')).slice(4));
    assert.ok(seed >= 1 && seed <= 99999, `seed ${seed}`);
    assert.equal(await text(page, 'lRueckmeldung'), '');
    assert.equal(await page.$eval('#bPruefen', (e) => e.disabled), false);
    const lines = await driverLog(['--aufgabe', 'alle', String(seed), '--antwort', '']);
    assert.equal(await text(page, 'lFrage'), lines[1]);
    // No markers are left: the check finds none.
    assert.equal((await check(page)).split('\n')[0], `0 von ${lines.at(-1).split(' von ')[1]} Bildern richtig.`);
  });

  test('a checked task with one wrong marker, as a learner sees it', async () => {
    const page = await openPage(env.browser, url());
    const { question, missing } = await driverTask();
    await startByMenu(page);
    await waitForTask(page, question);
    const markers = [pixel(missing[0]), pixel(missing[1]), [pixel(missing[2])[0] + 60, pixel(missing[2])[1] - 40]];
    for (const m of markers) await clickAt(page, m);
    const feedback = await check(page);
    assert.equal(feedback, expectedFeedback(await driverTask(markers)));
    assert.match(feedback, /^2 von 3 Bildern richtig\./);
    const folder = path.dirname(process.env.SPIEGEL_SCREENSHOT);
    await page.screenshot({ path: path.join(folder, 'web-exercise.png') });
  });
});
