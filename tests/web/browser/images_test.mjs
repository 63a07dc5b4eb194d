// "Alle Bilder (beide Spiegelfolgen)" in the menu "Extras": switched on and off by mouse,
// keyboard and finger, the count on the picture and the log against the driver's, a path the eye
// does not see, the count during a drag, and scene files that keep the option.
import assert from 'node:assert/strict';
import { mkdir, mkdtemp, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe } from 'node:test';
import { fileURLToPath } from 'node:url';

import {
  TIMEOUT, catchDownloads, comparePictures, driverLog, driverPicture, expectSoon, expectSoonThat,
  focusedId, isPartialDownload, lacking, logLines, menu, openPage, typeInto, useSiteAndBrowser,
} from './fixture.mjs';
import { test } from './cases.mjs';

const EXAMPLE = fileURLToPath(new URL('../../data/beispiel.spiegel', import.meta.url));

const env = useSiteAndBrowser();
let folder;
before(async () => {
  folder = await mkdtemp(path.join(os.tmpdir(), 'spiegelung-images-'));
});
after(async () => {
  if (folder) await rm(folder, { recursive: true, force: true });
});

// The count on the picture, or null while it is hidden.
const shownCount = (page) => page.$eval('#bildZahl', (e) => (e.hidden ? null : e.textContent));
const itemChecked = (page) => page.$eval('#AlleBilder1', (item) => item.getAttribute('aria-checked'));
const description = (page) => page.$eval('#bild', (c) => c.getAttribute('aria-label'));

async function press(page, key, modifier) {
  if (modifier) await page.keyboard.down(modifier);
  await page.keyboard.press(key);
  if (modifier) await page.keyboard.up(modifier);
}

async function tap(page, selector) {
  const box = await (await page.waitForSelector(selector, { visible: true })).boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

// The three ways a user meets the item; the keyboard switches it on by its underlined letter
// and off by the arrows and Enter.
const ways = [
  {
    name: 'mouse',
    on: (page) => menu(page, 'Optionen1', 'AlleBilder1'),
    off: (page) => menu(page, 'Optionen1', 'AlleBilder1'),
  },
  {
    name: 'keyboard',
    on: async (page) => {
      await press(page, 'KeyX', 'Alt');
      await expectSoon(() => focusedId(page), 'Optionen2', 'the menu Extras open at its first item');
      await page.keyboard.press('KeyB');  // Alle &Bilder
    },
    off: async (page) => {
      await press(page, 'KeyX', 'Alt');
      await expectSoon(() => focusedId(page), 'Optionen2', 'the menu Extras open at its first item');
      await page.keyboard.press('ArrowUp');
      await expectSoon(() => focusedId(page), 'Aufgabe1', 'the focus on the last item');
      await page.keyboard.press('ArrowUp');
      await expectSoon(() => focusedId(page), 'AlleBilder1', 'the focus on the item above it');
      await page.keyboard.press('Enter');
    },
  },
  {
    name: 'finger',
    page: { width: 390, height: 844, scale: 2, touch: true },
    skip: lacking('touch'),
    on: async (page) => {
      await tap(page, '#Optionen1');
      await tap(page, '#AlleBilder1');
    },
    off: async (page) => {
      await tap(page, '#Optionen1');
      await tap(page, '#AlleBilder1');
    },
  },
];

describe('switching Alle Bilder', () => {
  for (const way of ways) {
    test(`on and off by ${way.name}: the count on the picture and the second chain in the log`,
         { skip: way.skip }, async () => {
      const page = await openPage(env.browser, env.server.url, way.page);
      const opened = await logLines(page);
      assert.equal(await shownCount(page), null, 'no count at the start');
      assert.equal(await itemChecked(page), 'false');

      await way.on(page);
      const both = await driverLog(['--alle-bilder', '--dezimal', ',']);
      assert.ok(both.some((l) => l.startsWith('QPunkt^[1]: ')) && both.some((l) => l.startsWith('Bilder: ')));
      await expectSoon(() => logLines(page), [...opened, ...both], 'a run with both chains in the log');
      await expectSoon(() => shownCount(page), '2 Bilder, das Auge sieht 2', 'the count on the picture');
      assert.equal(await itemChecked(page), 'true');
      assert.ok((await description(page)).endsWith(' 2 Bilder, das Auge sieht 2.'));

      await way.off(page);
      await expectSoon(() => logLines(page), [...opened, ...both, ...opened], 'a run with one chain again');
      await expectSoon(() => shownCount(page), null, 'the count hidden');
      assert.equal(await itemChecked(page), 'false');
      assert.ok(!(await description(page)).includes('Bilder'));
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }

  test('the cleared picture has no count; the next run brings it back', async () => {
    const page = await openPage(env.browser, env.server.url);
    await menu(page, 'Optionen1', 'AlleBilder1');
    await expectSoon(() => shownCount(page), '2 Bilder, das Auge sieht 2', 'the count on the picture');
    await page.click('#bLoeschen');
    await expectSoon(() => shownCount(page), null, 'the count hidden with the picture cleared');
    await page.click('#bZeichnen');
    await expectSoon(() => shownCount(page), '2 Bilder, das Auge sieht 2', 'the count after Zeichnen');
    await page.close();
  });
});

// Sets the eye through the options dialog, angle and count in their fields, and switches the
// option on, which draws.
async function showScene(page, { winkel, anzahl, auge }) {
  if (auge) {
    await menu(page, 'Optionen1', 'Optionen2');
    await typeInto(page, '#eAugeX', auge[0]);
    await typeInto(page, '#eAugeY', auge[1]);
    await page.click('#OKBtn');
    await expectSoon(() => page.$eval('#dlgOpt', (d) => d.open), false, 'the options dialog closed');
  }
  await typeInto(page, '#eWinkel', winkel);
  await typeInto(page, '#eAnz', anzahl);
  await menu(page, 'Optionen1', 'AlleBilder1');
}

describe('the count and the paths against the driver', () => {
  const scenes = [
    { name: 'the default scene at 72 degrees, five reflections', winkel: '72', anzahl: '5',
      count: '5 Bilder, das Auge sieht 5', args: ['--winkel', '72', '--anz', '5'] },
    // The first chain's third path misses mirror 1; the second chain's paths are drawn after it.
    { name: 'the eye at (350; 100): a path the eye does not see', winkel: '72', anzahl: '5',
      auge: ['350', '100'], count: '5 Bilder, das Auge sieht 4', missed: 'lambda: -0,07',
      args: ['--winkel', '72', '--anz', '5', '--auge', '350', '100'] },
  ];
  for (const scene of scenes) {
    test(scene.name, async () => {
      const page = await openPage(env.browser, env.server.url);
      await showScene(page, scene);
      const args = [...scene.args, '--alle-bilder', '--dezimal', ','];
      const expected = await driverLog(args);
      await expectSoon(async () => (await logLines(page)).slice(-expected.length), expected,
                       'the run with both chains at the end of the log');
      await expectSoon(() => shownCount(page), scene.count, 'the count on the picture');
      assert.ok(expected.includes(`Bilder: ${scene.count.split(' ')[0]}`), 'the driver\'s count of images');
      if (scene.missed) {
        const miss = expected.indexOf(scene.missed);
        assert.ok(miss > 0, 'the missed leg\'s lines in the log');
        assert.equal(expected[miss + 2].startsWith('r: '), true);
        assert.equal(expected[miss + 3], 'Folge: 2', 'the next path follows the missed leg at once');
        assert.ok(expected.slice(miss).filter((l) => l.startsWith('AugeNeu: ')).length >= 2,
                  'the second chain\'s paths drawn after it');
        const reference = await driverPicture([...scene.args, '--alle-bilder']);
        await expectSoonThat(() => comparePictures(page, reference),
                             (r) => r.referenceUnmatched < 0.001 && r.pageUnmatched < 0.001,
                             'the picture to match the driver\'s, later paths and all');
      }
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }

  test('the count follows a drag of the eye before the release', async () => {
    const page = await openPage(env.browser, env.server.url);
    await showScene(page, { winkel: '72', anzahl: '5' });
    await expectSoon(() => shownCount(page), '5 Bilder, das Auge sieht 5', 'the count before the drag');
    const box = await (await page.$('#bild')).boundingBox();
    const o = { x: Math.round(box.x), y: Math.round(box.y) };
    const before = await logLines(page);
    await page.mouse.move(o.x + 400, o.y + 150);
    await page.mouse.down();
    await page.mouse.move(o.x + 375, o.y + 125, { steps: 3 });
    await page.mouse.move(o.x + 350, o.y + 100, { steps: 3 });
    await expectSoon(() => shownCount(page), '5 Bilder, das Auge sieht 4', 'the count following the eye');
    assert.deepEqual(await logLines(page), before, 'no run before the release');
    await page.mouse.up();
    const expected = await driverLog(['--winkel', '72', '--anz', '5', '--auge', '350', '100',
                                      '--alle-bilder', '--dezimal', ',']);
    await expectSoon(() => logLines(page), [...before, ...expected], 'one run after the release');
    assert.equal(await shownCount(page), '5 Bilder, das Auge sieht 4');
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

describe('scene files', () => {
  const openThroughMenu = async (page, file) => {
    const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: TIMEOUT }),
                                         menu(page, 'Datei1', 'SzeneOeffnen1')]);
    await chooser.accept([file]);
  };

  test('a file with the option switches it on, one without switches it off', async () => {
    const withOption = path.join(folder, 'alle.spiegel');
    await writeFile(withOption, JSON.stringify({ ...JSON.parse(await readFile(EXAMPLE, 'utf8')), alleBilder: true }));
    const page = await openPage(env.browser, env.server.url);
    for (const [file, checked] of [[withOption, 'true'], [EXAMPLE, 'false']]) {
      const before = (await logLines(page)).length;
      await openThroughMenu(page, file);
      const expected = await driverLog(['--szene', file, '--dezimal', ',']);
      await expectSoon(async () => (await logLines(page)).slice(before), expected, `the run of ${path.basename(file)}`);
      await expectSoon(() => itemChecked(page), checked, `the item's state after ${path.basename(file)}`);
      assert.equal(expected.some((l) => l.startsWith('QPunkt^[1]: ')), checked === 'true');
      assert.equal(await shownCount(page) !== null, checked === 'true');
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('a scene saved with the option opens with it', { skip: lacking('downloads') }, async () => {
    const page = await openPage(env.browser, env.server.url);
    const target = await mkdtemp(path.join(folder, 'downloads-'));
    await catchDownloads(page, target);
    await showScene(page, { winkel: '72', anzahl: '5' });
    await expectSoon(() => shownCount(page), '5 Bilder, das Auge sieht 5', 'the count on the picture');
    await menu(page, 'Datei1', 'SzeneSpeichern1');
    await expectSoonThat(() => readdir(target),
                         (names) => names.includes('szene.spiegel') && !names.some(isPartialDownload),
                         'the download szene.spiegel');
    const file = path.join(target, 'szene.spiegel');
    assert.equal(JSON.parse(await readFile(file, 'utf8')).alleBilder, true);

    const again = await openPage(env.browser, env.server.url);
    const opened = (await logLines(again)).length;
    await openThroughMenu(again, file);
    const expected = await driverLog(['--szene', file, '--dezimal', ',']);
    assert.ok(expected.some((l) => l.startsWith('QPunkt^[1]: ')));
    await expectSoon(async () => (await logLines(again)).slice(opened), expected, 'the opened scene\'s run');
    await expectSoon(() => itemChecked(again), 'true', 'the item checked');
    await expectSoon(() => shownCount(again), '5 Bilder, das Auge sieht 5', 'the count on the opened picture');
    assert.deepEqual([page.errors, again.errors], [[], []]);
    await page.close();
    await again.close();
  });
});

describe('the count on the picture', () => {
  test('sits in the picture\'s top-left corner, readable, both chains at 60 degrees', async () => {
    const page = await openPage(env.browser, env.server.url);
    await showScene(page, { winkel: '60', anzahl: '5' });
    await expectSoon(() => shownCount(page), '5 Bilder, das Auge sieht 5', 'the count on the picture');
    const { count, picture, size } = await page.evaluate(() => {
      const rect = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
      return { count: rect('bildZahl'), picture: rect('bild'),
               size: parseFloat(getComputedStyle(document.getElementById('bildZahl')).fontSize) };
    });
    assert.ok(count.left >= picture.left && count.top >= picture.top, 'inside the picture');
    assert.ok(count.left - picture.left <= 8 && count.top - picture.top <= 8, 'at its top-left corner');
    assert.ok(count.right <= picture.left + picture.width / 2, 'in the picture\'s left half');
    assert.ok(size >= 12, `type of ${size} px`);
    const shots = path.dirname(process.env.SPIEGEL_SCREENSHOT);
    await mkdir(shots, { recursive: true });
    await page.screenshot({ path: path.join(shots, 'web-alle-bilder-60.png') });
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
