// The page in a frame of another origin (a school's site showing a task): it draws, its log
// holds the run, the mouse drags its point, and the plain view fills a wide and a narrow frame
// with the whole figure.
import assert from 'node:assert/strict';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe } from 'node:test';

import {
  ENGINE, expectSoon, expectSoonThat, frameEval, menu, newPage, useSiteAndBrowser,
} from './fixture.mjs';
import { test } from './cases.mjs';
import { startServer } from './static_server.mjs';

const env = useSiteAndBrowser();
let host, folder, scene;

async function setUp() {
  folder = await mkdtemp(path.join(os.tmpdir(), 'spiegelung-host-'));
  host = await startServer(folder);  // another port: another origin
  assert.notEqual(new URL(host.url).origin, new URL(env.server.url).origin);
  // A scene to embed, as a teacher gets it: "Link kopieren" on the page.
  const page = await newPage(env.browser);
  await page.setViewport({ width: 1100, height: 720 });
  await page.goto(env.server.url);
  await page.waitForSelector('html[data-ready="true"]');
  await menu(page, 'Datei1', 'LinkKopieren1');
  await page.waitForSelector('#dlgLink[open]');
  scene = (await page.$eval('#linkAddress', (f) => f.value)).split('#')[1];
  await page.close();
}
after(async () => {
  await host?.close();
  if (folder) await rm(folder, { recursive: true, force: true });
});

// The host page with one frame of the site, `width` × 600.
async function hostPage(width) {
  const name = `host-${width}.html`;
  await writeFile(path.join(folder, name), `<!DOCTYPE html><html lang="de"><meta charset="utf-8"><title>Schule</title>
<body style="margin:8px"><h1 style="font:16px sans-serif;margin:0 0 8px">Aufgabe 3</h1>
<iframe src="${env.server.url}index.html#${scene}&ansicht=schlicht" width="${width}" height="600" style="border:0" title="Spiegelung"></iframe></body>`);
  const page = await newPage(env.browser);
  await page.setViewport({ width: 1100, height: 720 });
  await page.goto(`${host.url}${name}`);
  await expectSoon(() => frameEval(page, 'iframe', () => document.documentElement.dataset.ready ?? null), 'true',
                   'the page in the frame ready');
  return page;
}

const inFrame = (page, fn, ...args) => frameEval(page, 'iframe', fn, ...args);

// The frame's picture: how many pixels are not white and how far the drawing keeps from the
// picture's edges (in its pixels), and where the picture lies in the frame.
const pictureState = (page) => inFrame(page, () => {
  const canvas = document.getElementById('bild');
  const { width, height } = canvas;
  const data = canvas.getContext('2d').getImageData(0, 0, width, height).data;
  let ink = 0, left = width, right = -1, top = height, bottom = -1;
  for (let i = 0; i < data.length; i += 4) {
    if (data[i] + data[i + 1] + data[i + 2] >= 600) continue;
    ink++;
    const x = (i / 4) % width, y = Math.floor(i / 4 / width);
    left = Math.min(left, x), right = Math.max(right, x), top = Math.min(top, y), bottom = Math.max(bottom, y);
  }
  const clear = Math.min(left, width - 1 - right, top, height - 1 - bottom);
  const log = document.getElementById('reLog').value;
  return { ink, clear, log: log === '' ? [] : log.split('\n'), box: canvas.getBoundingClientRect().toJSON() };
});

describe('in a frame of another site', () => {
  before(setUp);  // after the fixture's server and browser
  test('draws, logs and follows the mouse', async () => {
    const page = await hostPage(800);
    const drawn = await expectSoonThat(() => pictureState(page), (s) => s.ink > 500 && s.log.length > 0,
                                       'the figure drawn and logged in the frame');
    assert.equal(await inFrame(page, () => getComputedStyle(document.getElementById('MainMenu1')).display), 'none');
    const frame = await (await page.$('iframe')).boundingBox();
    const at = (x, y) => [frame.x + drawn.box.x + x, frame.y + drawn.box.y + y];
    await page.mouse.move(...at(300, 180));
    await page.mouse.down();
    await page.mouse.move(...at(340, 200), { steps: 4 });
    await page.mouse.up();
    await expectSoon(() => inFrame(page, () => [...document.querySelectorAll('#ePunktX, #ePunktY')].map((e) => e.value)),
                     ['340', '200'], 'the point dragged in the frame');
    await expectSoonThat(() => pictureState(page), (s) => s.log.length > drawn.log.length,
                         'the released scene\'s run in the frame\'s log');
    await page.screenshot({ path: path.join(path.dirname(process.env.SPIEGEL_SCREENSHOT), `embed-800-${ENGINE}.png`) });
    await page.close();
  });

  test('the plain view fills a narrow frame', async () => {
    const page = await hostPage(360);
    await expectSoonThat(() => pictureState(page), (s) => s.ink > 300, 'the figure drawn in the narrow frame');
    // The picture's size follows the frame through a resize observer: wait for it.
    const readLayout = () => inFrame(page, () => {
      const r = (s) => document.querySelector(s).getBoundingClientRect().toJSON();
      return { picture: r('#bild'), status: r('#StatusBar'), width: innerWidth, scrollWidth: document.documentElement.scrollWidth };
    });
    const layout = await expectSoonThat(readLayout, (l) => l.picture.width >= l.width - 2,
                                        'the picture as wide as the frame');
    assert.ok(layout.scrollWidth <= layout.width, `nothing wider than the frame: ${JSON.stringify(layout)}`);
    // The link was copied on a wide screen, whose view would cut the figure here.
    await expectSoonThat(() => pictureState(page), (s) => s.ink > 300 && s.clear >= 4,
                         'the whole figure inside the narrow frame\'s picture');
    await page.screenshot({ path: path.join(path.dirname(process.env.SPIEGEL_SCREENSHOT), `embed-360-${ENGINE}.png`) });
    await page.close();
  });
});
