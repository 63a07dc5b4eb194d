// The figure under the pointer: dragging the handles and the picture with a mouse, a pen and
// a finger, the wheel and a two-finger pinch. A drag redraws live and ends in one ordinary run,
// whose log is the driver's for the released scene.
import assert from 'node:assert/strict';
import { describe } from 'node:test';

import {
  driverLog, expectSoon, expectSoonThat, focusedId, inputHandled, logLines, openPage, picturePixels,
  statusTexts, useSiteAndBrowser,
  lacking, penStroke,
} from './fixture.mjs';
import { test } from './cases.mjs';

const env = useSiteAndBrowser();

async function pictureOrigin(page) {
  const box = await (await page.$('#bild')).boundingBox();
  return { x: Math.round(box.x), y: Math.round(box.y) };
}

const cursor = (page) => page.$eval('#bild', (c) => c.style.cursor);
const statusPanel = async (page, i) => (await statusTexts(page))[i];

// Pointer paths in picture pixels: press at the first, move through the rest, release at the
// last. The default scene: vertex (200, 200), far end (460, 50), eye (400, 150), point (300, 180).
const drags = [
  { name: 'point', path: [[300, 180], [320, 190], [340, 200]], args: ['--punkt', '340', '200'] },
  { name: 'eye', path: [[402, 151], [380, 170], [360, 171]], args: ['--auge', '358', '170'] },
  { name: 'vertex', path: [[200, 200], [210, 215], [220, 230]], args: ['--scheitel', '220', '230'] },
  { name: 'mirror end', path: [[459, 51], [380, 60], [300, 100]], args: ['--winkel', '45'] },
  { name: 'empty picture (pan)', path: [[100, 300], [120, 310], [150, 320]], args: ['--x0', '50', '--y0', '20'] },
];
// A finger lands up to 20 pixels off the handle's edge and still grabs it.
const touchDrags = [
  { name: 'point', path: [[312, 188], [330, 200], [352, 208]], args: ['--punkt', '340', '200'] },
  { name: 'eye', path: [[420, 140], [400, 160], [378, 160]], args: ['--auge', '358', '170'] },
  { name: 'vertex', path: [[185, 212], [195, 230], [205, 242]], args: ['--scheitel', '220', '230'] },
  { name: 'mirror end', path: [[475, 60], [380, 60], [300, 100]], args: ['--winkel', '45'] },
  { name: 'empty picture (pan)', path: [[100, 300], [120, 310], [150, 320]], args: ['--x0', '50', '--y0', '20'] },
];

async function checkDrag(page, args, dragWith) {
  const before = await logLines(page);
  const pictureBefore = await picturePixels(page);
  await dragWith(pictureBefore);
  const expected = await driverLog([...args, '--dezimal', ',']);
  await expectSoon(() => logLines(page), [...before, ...expected], 'one run after the release in the log');
  await expectSoonThat(() => picturePixels(page), (p) => p !== pictureBefore, 'the released scene drawn');
  assert.deepEqual(page.errors, []);
}

describe('dragging with the mouse', () => {
  for (const { name, path, args } of drags) {
    test(name, async () => {
      const page = await openPage(env.browser, env.server.url);
      const o = await pictureOrigin(page);
      const opened = await logLines(page);
      await checkDrag(page, args, async (pictureBefore) => {
        await page.mouse.move(o.x + path[0][0], o.y + path[0][1]);
        await page.mouse.down();
        for (const [x, y] of path.slice(1)) await page.mouse.move(o.x + x, o.y + y, { steps: 3 });
        // Live: the picture and the fields follow before the release, the log does not.
        await expectSoonThat(() => picturePixels(page), (p) => p !== pictureBefore,
                             'the picture following the pointer before the release');
        if (name === 'mirror end') {
          await expectSoon(() => page.$eval('#eWinkel', (e) => e.value), '45',
                           'the angle field following the mirror end before the release');
        }
        await inputHandled(page);
        assert.deepEqual(await logLines(page), opened, 'no run before the release');
        await page.mouse.up();
      });
      if (name.startsWith('point')) {
        await expectSoon(() => page.$$eval('#ePunktX, #ePunktY', (f) => f.map((e) => e.value)),
                         ['340', '200'], 'the point\'s fields at the released place');
      }
      if (name.includes('pan')) {
        await expectSoon(async () => (await statusTexts(page)).slice(0, 3), ['x0: 50', 'y0: 20', 'scale: 1,00'],
                         'the panned view in the status bar');
      }
      await page.close();
    });
  }

  test('a click without travel makes no run; the cursor shows what can be grabbed', async () => {
    const page = await openPage(env.browser, env.server.url);
    const o = await pictureOrigin(page);
    const before = await logLines(page);
    await page.mouse.click(o.x + 300, o.y + 180);
    await page.mouse.move(o.x + 400, o.y + 150);
    await expectSoon(() => cursor(page), 'grab', 'the grab cursor over the eye');
    await page.mouse.move(o.x + 100, o.y + 300);
    await expectSoon(() => cursor(page), '', 'the plain cursor over the empty picture');
    await inputHandled(page);
    assert.deepEqual(await logLines(page), before, 'no run for a click without travel');
    await page.close();
  });

  test('on a cleared picture a press on a handle pans', async () => {
    const page = await openPage(env.browser, env.server.url);
    const drawn = await picturePixels(page);
    await page.click('#bLoeschen');
    await expectSoonThat(() => picturePixels(page), (p) => p !== drawn, 'the picture cleared');
    const o = await pictureOrigin(page);
    const before = await logLines(page);
    await page.mouse.move(o.x + 300, o.y + 180);
    await page.mouse.down();
    await page.mouse.move(o.x + 310, o.y + 180, { steps: 2 });
    await page.mouse.up();
    const expected = await driverLog(['--x0', '10', '--dezimal', ',']);
    await expectSoon(() => logLines(page), [...before, ...expected], 'the pan\'s run in the log');
    await page.close();
  });
});

describe('dragging with a finger', () => {
  for (const { name, path, args } of touchDrags) {
    test(name, { skip: lacking('touch') }, async () => {
      const page = await openPage(env.browser, env.server.url);
      const o = await pictureOrigin(page);
      await checkDrag(page, args, async () => {
        const finger = await page.touchscreen.touchStart(o.x + path[0][0], o.y + path[0][1]);
        for (const [x, y] of path.slice(1)) await finger.move(o.x + x, o.y + y);
        await finger.end();
      });
      await page.close();
    });
  }
});

// A pen lands up to 10 pixels off a handle's edge: further than the mouse's reach grabs, further
// than its own pans where a finger would still grab.
const penDrags = [
  { name: 'eye', path: [[413, 150], [393, 170], [371, 170]], args: ['--auge', '358', '170'] },
  { name: 'point', path: [[308, 186], [328, 196], [348, 206]], args: ['--punkt', '340', '200'] },
  { name: 'beyond the eye\'s reach (pan)', path: [[420, 150], [440, 160], [470, 170]],
    args: ['--x0', '50', '--y0', '20'] },
];

describe('dragging with a pen', () => {
  for (const { name, path, args } of penDrags) {
    test(name, { skip: lacking('pen') }, async () => {
      const page = await openPage(env.browser, env.server.url);
      const o = await pictureOrigin(page);
      await page.$eval('#bild', (c) => c.addEventListener('pointerdown', (e) => {
        window.pressedWith = [...(window.pressedWith || []), e.pointerType];
      }));
      await checkDrag(page, args, () => penStroke(page, path.map(([x, y]) => [o.x + x, o.y + y])));
      assert.deepEqual(await page.evaluate(() => window.pressedWith), ['pen'], 'one press, by a pen');
      await page.close();
    });
  }
});

// The world point at picture pixel (px, py) in the core's view now, and where a world point
// lies in the picture (the view's pan is in whole world units, the zoom about the centre).
function viewMapping(page) {
  return page.evaluate(() => {
    const { scale, x0, y0 } = window.spiegelung.program.viewState();
    const c = document.getElementById('bild');
    return { scale, x0, y0, cx: Math.floor(c.clientWidth / 2), cy: Math.floor(c.clientHeight / 2) };
  });
}
const worldAt = (v, [px, py]) => [(px - v.cx) / v.scale + v.cx - v.x0, (py - v.cy) / v.scale + v.cy - v.y0];
const pixelOf = (v, [wx, wy]) => [v.scale * (wx + v.x0 - v.cx) + v.cx, v.scale * (wy + v.y0 - v.cy) + v.cy];

// Whether the world point stays within a pixel of `pixel` each way.
async function staysAt(page, world, pixel) {
  const [x, y] = pixelOf(await viewMapping(page), world);
  assert.ok(Math.abs(x - pixel[0]) <= 1 && Math.abs(y - pixel[1]) <= 1,
            `world (${world}) at (${x}; ${y}), not at (${pixel})`);
}

describe('zoom', () => {
  test('the wheel zooms one step per notch, about the pointer', { skip: lacking('wheel') }, async () => {
    const page = await openPage(env.browser, env.server.url);
    const o = await pictureOrigin(page);
    const pointer = [400, 150];  // the eye
    const world = worldAt(await viewMapping(page), pointer);
    await page.mouse.move(o.x + pointer[0], o.y + pointer[1]);
    await page.mouse.wheel({ deltaY: -100 });
    await expectSoon(() => statusPanel(page, 2), 'scale: 1,20', 'one step in after a notch towards the picture');
    await staysAt(page, world, pointer);
    assert.notEqual(await statusPanel(page, 0), 'x0: 0', 'the pan follows the pointer');
    await page.mouse.wheel({ deltaY: 200 });
    await expectSoon(() => statusPanel(page, 2), 'scale: 0,83', 'two steps out after two notches back');
    await staysAt(page, world, pointer);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('two fingers spread and pinch zoom one step per 1.2 times their distance, about their midpoint', { skip: lacking('touch') }, async () => {
    const page = await openPage(env.browser, env.server.url);
    const o = await pictureOrigin(page);
    const runLength = (await logLines(page)).length;
    const scrollBefore = await page.evaluate(() => [window.visualViewport.scale, scrollX, scrollY]);
    const middle = [150, 300];
    const world = worldAt(await viewMapping(page), middle);
    // Both fingers move apart and together about the same midpoint.
    const a = await page.touchscreen.touchStart(o.x + 100, o.y + 300);
    const b = await page.touchscreen.touchStart(o.x + 200, o.y + 300);
    await a.move(o.x + 88, o.y + 300);
    await b.move(o.x + 212, o.y + 300);  // 124: one step
    await a.move(o.x + 75, o.y + 300);
    await b.move(o.x + 225, o.y + 300);  // 150: two steps (144)
    await expectSoon(() => statusPanel(page, 2), 'scale: 1,44', 'two steps in as the fingers spread');
    await staysAt(page, world, middle);
    await a.move(o.x + 120, o.y + 300);
    await b.move(o.x + 180, o.y + 300);  // 60 from 144: four steps back
    await expectSoon(() => statusPanel(page, 2), 'scale: 0,69', 'four steps out as the fingers pinch');
    await staysAt(page, world, middle);
    await a.end();
    await b.end();
    // One ordinary run per step, and the page itself neither zoomed nor scrolled.
    await expectSoon(async () => (await logLines(page)).length, runLength * 7, 'six zoom runs in the log');
    await inputHandled(page);
    assert.deepEqual(await page.evaluate(() => [window.visualViewport.scale, scrollX, scrollY]),
                     scrollBefore);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

describe('keys on the picture', () => {
  test('arrows pan and + and - zoom', async () => {
    const page = await openPage(env.browser, env.server.url);
    const o = await pictureOrigin(page);
    await page.mouse.click(o.x + 100, o.y + 300);
    await expectSoon(() => focusedId(page), 'bild', 'the focus on the picture after a click');
    await page.keyboard.press('ArrowRight');
    await expectSoon(() => statusPanel(page, 0), 'x0: 50', 'a pan right after the right arrow');
    await page.keyboard.press('ArrowUp');
    await expectSoon(() => statusPanel(page, 1), 'y0: -50', 'a pan up after the up arrow');
    await page.keyboard.press('+');
    await expectSoon(() => statusPanel(page, 2), 'scale: 1,20', 'a step in after +');
    await page.keyboard.press('-');
    await expectSoon(() => statusPanel(page, 2), 'scale: 1,00', 'a step out after -');
    await page.close();
  });
});
