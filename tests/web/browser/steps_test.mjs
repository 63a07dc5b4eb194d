// The bar "Schritt für Schritt": opened from the menu by mouse, keyboard and finger, stepping
// with its buttons, keys and slider, the picture of each step against the driver's, the step's
// log lines marked, a click on a virtual point, playing, and closing.
import assert from 'node:assert/strict';
import path from 'node:path';
import { describe } from 'node:test';

import {
  TIMEOUT, comparePictures, driverLog, driverPicture, expectSoon, expectSoonThat, focusedId,
  inputHandled, menu, openPage, typeInto, useSiteAndBrowser,
  lacking,
} from './fixture.mjs';
import { test } from './cases.mjs';

const env = useSiteAndBrowser();

// The default scene (angle 30, one reflection) has seven steps; its first virtual point sits
// at picture pixel (301, 221) in the starting view.
const STEPS = 7;
const VIRTUAL_POINT_1 = { x: 301, y: 221, step: 4 };

const barState = (page) => page.evaluate(() => ({
  open: !document.getElementById('Schritte').hidden,
  position: document.getElementById('stepPosition').textContent,
  play: document.getElementById('stepPlay').textContent,
}));

// A beat of 100 ms for the page's timers from now on instead of the player's second: what
// playing does is the same at any beat, and six beats need not take six seconds.
const shortBeat = (page) => page.evaluate(() => {
  const beat = window.setInterval.bind(window);
  window.setInterval = (fn, ms, ...args) => beat(fn, Math.min(ms, 100), ...args);
});

const atStep = (page, k, n = STEPS) => expectSoonThat(() => barState(page),
  (s) => s.open && s.position === `Schritt ${k} von ${n}`, `the bar at step ${k} of ${n}`);

async function samePicture(page, args, what) {
  const reference = await driverPicture(args);
  // As for a whole run, but where the emphasised stroke's smoothed edge lies on its glow the
  // canvas mixes the stroke's colour with yellow, a colour the driver's raster has nowhere:
  // a few pixels. A missing, misplaced or miscoloured step leaves a hundred times more.
  await expectSoonThat(() => comparePictures(page, reference),
                       (r) => r.referenceUnmatched < 0.001 && r.pageUnmatched < 0.005, what);
}

// The log lines of step k alone, from the driver's lines of steps 1 to k.
async function stepLogLines(args, k) {
  const upTo = await driverLog([...args, '--schritt', String(k)]);
  const before = k > 1 ? await driverLog([...args, '--schritt', String(k - 1)]) : [];
  return upTo.slice(before.length);
}

const markedText = (page) => page.$eval('#logMarks', (m) => m.querySelector('mark')?.textContent ?? '');

// Whether the marked lines are inside the log's visible part.
const markInView = (page) => page.evaluate(() => {
  const mark = document.querySelector('#logMarks mark');
  const log = document.getElementById('reLog');
  return Boolean(mark) && mark.offsetTop >= log.scrollTop &&
    mark.offsetTop + mark.offsetHeight <= log.scrollTop + log.clientHeight;
});

async function pictureOrigin(page) {
  const box = await (await page.$('#bild')).boundingBox();
  return { x: box.x, y: box.y };
}

describe('the step bar', () => {
  test('opened from the menu by mouse, its buttons step and each step looks like the driver\'s', async () => {
    const page = await openPage(env.browser, env.server.url);
    await menu(page, 'Fenster1', 'Schritte1');
    await atStep(page, 1);
    await expectSoon(() => focusedId(page), 'Schritte', 'the focus on the bar');
    await expectSoon(() => page.$eval('#stepCaption', (c) => c.textContent),
                     'Die Spiegel: Spiegel 1 und Spiegel 2 stoßen im Scheitel zusammen',
                     'the first step\'s caption');
    await samePicture(page, ['--schritt', '1'], 'the page\'s step 1 to match the driver\'s');

    await page.click('#stepForward');
    await page.click('#stepForward');
    await atStep(page, 3);
    await page.click('#stepBack');
    await atStep(page, 2);
    await samePicture(page, ['--schritt', '2'], 'the page\'s step 2 to match the driver\'s');
    await page.click('#stepLast');
    await atStep(page, STEPS);
    await samePicture(page, ['--schritt', String(STEPS)], 'the last step to match the driver\'s');
    await page.click('#stepFirst');
    await atStep(page, 1);

    // The slider by pointer: its middle is the middle step.
    const slider = await (await page.$('#stepSlider')).boundingBox();
    await page.mouse.click(slider.x + slider.width / 2, slider.y + slider.height / 2);
    await atStep(page, 4);
    await samePicture(page, ['--schritt', '4'], 'the page\'s step 4 to match the driver\'s');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('opened by keyboard, the keys step and Space plays and stops', async () => {
    const page = await openPage(env.browser, env.server.url);
    await page.keyboard.down('Alt');
    await page.keyboard.press('KeyF');
    await page.keyboard.up('Alt');
    await expectSoon(() => focusedId(page), 'Log1', 'the window menu open at its first item');
    await page.keyboard.press('End');
    await expectSoon(() => focusedId(page), 'Schritte1', 'the step item focused');
    await page.keyboard.press('Enter');
    await atStep(page, 1);

    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    await atStep(page, 3);
    await page.keyboard.press('ArrowLeft');
    await atStep(page, 2);
    await page.keyboard.press('End');
    await atStep(page, STEPS);
    await page.keyboard.press('ArrowRight');  // the last step stays
    await inputHandled(page);
    await atStep(page, STEPS);
    await page.keyboard.press('Home');
    await atStep(page, 1);

    // Focus on a button: the keys are still the bar's, Space plays instead of pressing it.
    await page.click('#stepForward');
    await atStep(page, 2);
    await page.keyboard.press(' ');
    await expectSoonThat(() => barState(page), (s) => s.play === 'Anhalten', 'playing');
    await atStep(page, 3);
    await page.keyboard.press(' ');
    await expectSoonThat(() => barState(page), (s) => s.play === 'Abspielen', 'stopped');
    await page.keyboard.press('Escape');
    await expectSoon(() => page.$eval('#Schritte', (bar) => bar.hidden), true, 'the bar closed by Escape');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('the button "Abspielen" runs through to the last step and stops there', async () => {
    const page = await openPage(env.browser, env.server.url);
    await menu(page, 'Fenster1', 'Schritte1');
    await page.click('#stepLast');
    await atStep(page, STEPS);
    await shortBeat(page);
    await page.click('#stepPlay');  // from the last step it starts again at the first
    await expectSoonThat(() => barState(page), (s) => s.play === 'Anhalten', 'playing');
    await expectSoonThat(() => barState(page), (s) => s.play === 'Abspielen' && s.position === 'Schritt 7 von 7',
                         'played to the last step and stopped', { timeout: 15000 });
    await page.close();
  });

  test('the step\'s log lines are marked and scrolled into view', async () => {
    const heavy = ['--dezimal', ',', '--winkel', '8', '--anz', '10', '--laenge', '300', '--breite', '5',
                   '--auge', '230', '196', '--punkt', '210', '150'];
    const page = await openPage(env.browser, env.server.url);
    await menu(page, 'Optionen1', 'Optionen2');
    for (const [field, text] of [['eAugeX', '230'], ['eAugeY', '196'], ['ePunktX', '210'], ['ePunktY', '150']]) {
      await typeInto(page, `#${field}`, text);
    }
    await page.click('#OKBtn');
    await page.waitForSelector('#dlgOpt:not([open])');
    await typeInto(page, '#eWinkel', '8');
    await typeInto(page, '#eAnz', '10');
    await page.click('#bZeichnen');
    await menu(page, 'Fenster1', 'Log1');
    await menu(page, 'Fenster1', 'Schritte1');
    await expectSoonThat(() => barState(page), (s) => /^Schritt 1 von \d+$/.test(s.position), 'the bar open');
    const n = Number((await barState(page)).position.match(/von (\d+)/)[1]);
    const showsLinesOf = async (k) => {
      await atStep(page, k, n);
      const lines = await stepLogLines(heavy, k);
      await expectSoon(() => markedText(page), lines.join('\n'), `step ${k}'s log lines marked`);
      await expectSoon(() => markInView(page), true, `step ${k}'s lines in view`);
    };
    // Early, in the middle and late: the late ones lie far down the log.
    await page.keyboard.press('ArrowRight');
    await showsLinesOf(2);
    const middle = Math.floor(n / 2);
    for (let k = 2; k < middle; k++) await page.keyboard.press('ArrowRight');
    await showsLinesOf(middle);
    await page.keyboard.press('End');
    await page.keyboard.press('ArrowLeft');
    await showsLinesOf(n - 1);
    // An edit of the log takes the mark away.
    await page.click('#reLog');
    await page.keyboard.press('End');
    await page.keyboard.type('x');
    await expectSoon(() => markedText(page), '', 'no mark after an edit');
    await page.close();
  });

  test('a click on a virtual point chooses its step; a click on empty picture does nothing', async () => {
    const page = await openPage(env.browser, env.server.url);
    await menu(page, 'Fenster1', 'Schritte1');
    await page.click('#stepLast');
    await atStep(page, STEPS);
    const o = await pictureOrigin(page);
    await page.mouse.click(o.x + 20, o.y + 20);
    await inputHandled(page);
    await atStep(page, STEPS);
    await page.mouse.click(o.x + VIRTUAL_POINT_1.x + 0.5, o.y + VIRTUAL_POINT_1.y + 0.5);
    await atStep(page, VIRTUAL_POINT_1.step);
    await samePicture(page, ['--schritt', String(VIRTUAL_POINT_1.step)], 'the virtual point\'s step shown');
    await page.close();
  });

  test('closing the bar or a new run shows the whole picture again', async () => {
    const page = await openPage(env.browser, env.server.url);
    await menu(page, 'Fenster1', 'Schritte1');
    await page.click('#stepForward');
    await atStep(page, 2);
    await page.click('#bZeichnen');
    await expectSoonThat(() => barState(page), (s) => s.open && s.position === `${STEPS} Schritte`,
                         'the bar with the new run\'s steps, none chosen');
    await samePicture(page, [], 'the whole picture after a new run');
    await page.click('#stepForward');
    await atStep(page, 1);
    await page.click('#stepClose');
    await expectSoonThat(() => barState(page), (s) => !s.open, 'the bar closed');
    await samePicture(page, [], 'the whole picture after closing');
    await page.click('#bLoeschen');
    await menu(page, 'Fenster1', 'Schritte1');
    await expectSoon(() => page.$eval('#stepCaption', (c) => c.textContent),
                     'Noch keine Konstruktion: erst „Zeichnen“ wählen.', 'no steps without a figure');
    assert.equal(await page.$eval('#stepForward', (b) => b.disabled), true);
    await page.close();
  });

  test('by finger: the menu, the buttons and a virtual point are tapped', { skip: lacking('touch', 'coarsePointer') }, async () => {
    const page = await openPage(env.browser, env.server.url, { width: 1024, height: 768, scale: 2, touch: true });
    const tap = async (selector) => {
      const box = await (await page.waitForSelector(selector, { visible: true })).boundingBox();
      await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    };
    await tap('#Fenster1');
    await tap('#Schritte1');
    await atStep(page, 1);
    const sizes = await page.$$eval('.step-buttons button, #stepClose', (buttons) =>
      buttons.map((b) => [b.id, Math.min(b.getBoundingClientRect().width, b.getBoundingClientRect().height)]));
    for (const [id, size] of sizes) assert.ok(size >= 44, `${id} is ${size} px`);
    await tap('#stepForward');
    await atStep(page, 2);
    await tap('#stepLast');
    await atStep(page, STEPS);
    // The picture fills the screen here; the virtual point is where its marker was drawn.
    const at = await page.evaluate(() => {
      const ops = [...window.spiegelung.program.stepPicture(4)].filter((op) => op.startsWith('ellipse'));
      const [x1, y1, x2, y2] = ops.at(-1).split(' ').slice(1).map(Number);
      return { x: (x1 + x2) / 2, y: (y1 + y2) / 2 };
    });
    const o = await pictureOrigin(page);
    await page.touchscreen.tap(o.x + at.x, o.y + at.y);
    await atStep(page, VIRTUAL_POINT_1.step);
    await page.close();
  });
});

test('on a phone the bar sits right under the picture, above the controls', { skip: lacking('touch', 'narrowWindow') }, async () => {
  const page = await openPage(env.browser, env.server.url, { width: 390, height: 844, scale: 3, touch: true });
  const box = async (selector) => (await page.$(selector)).boundingBox();
  await page.touchscreen.tap(...Object.values(await box('#Fenster1')).slice(0, 2).map((v) => v + 10));
  await page.waitForSelector('#Schritte1', { visible: true });
  const item = await box('#Schritte1');
  await page.touchscreen.tap(item.x + item.width / 2, item.y + item.height / 2);
  await atStep(page, 1);
  const [picture, bar, controls] = [await box('#bild'), await box('#Schritte'), await box('#Panel2')];
  assert.ok(Math.abs(bar.y - (picture.y + picture.height)) <= 2, `bar at ${bar.y}, picture ends at ${picture.y + picture.height}`);
  assert.ok(controls.y >= bar.y + bar.height - 1, 'the controls below the bar');
  await page.close();
});

describe('screenshot', () => {
  test('a middle step of two reflections with the log beside it', async () => {
    const file = process.env.SPIEGEL_SCREENSHOT;
    assert.ok(file, 'SPIEGEL_SCREENSHOT names the file');
    const page = await openPage(env.browser, env.server.url);
    await typeInto(page, '#eAnz', '2');
    await page.click('#bZeichnen');
    await menu(page, 'Fenster1', 'Log1');
    await menu(page, 'Fenster1', 'Schritte1');
    const n = Number((await barState(page)).position.match(/von (\d+)/)[1]);
    for (let k = 1; k < Math.ceil(n / 2) + 1; k++) await page.click('#stepForward');
    await atStep(page, Math.ceil(n / 2) + 1, n);
    await page.screenshot({ path: path.join(path.dirname(file), 'steps_web.png'), fullPage: true });
    await page.close();
  });
});
