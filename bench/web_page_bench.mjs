// Measures the web page in headless Chromium on the heaviest scene (angle 8, eye (230, 196),
// point (210, 150), 10 reflections, all paths) at device pixel ratio 2 in a 1366 × 768 window:
// one drag step (the pointer event to the new picture on the canvas) against the floor of
// replaying the same drawing operations onto the same canvas, a redraw at a new size, choosing
// a step in the step bar, "Prüfen" of an exercise to the next frame, the load to the drawn
// default figure against an empty page, and the site's size. Run by hand (the exercise's images
// come from the driver, KONSTRUKTION or build/tools/konstruktion beside build/web/site):
//   node bench/web_page_bench.mjs build/web/site [STEPS]
import { execFile } from 'node:child_process';
import { statSync } from 'node:fs';
import path from 'node:path';
import { promisify } from 'node:util';

import { launchBrowser } from '../tests/web/browser/fixture.mjs';
import { siteSize, startEmptyPageServer, startServer } from '../tests/web/browser/static_server.mjs';

const [site, steps = '400'] = process.argv.slice(2);
if (!site) {
  console.error('usage: node bench/web_page_bench.mjs SITE_FOLDER [STEPS]');
  process.exit(2);
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const report = (name, xs) => console.log(
  `${name.padEnd(22)} median ${median(xs).toFixed(3)} ms, min ${Math.min(...xs).toFixed(3)} ms (${xs.length})`);
// Each goal's verdict, collected for a summary at the end.
const goals = [];
const goal = (what, value, limit, unit) => goals.push(
  `${value <= limit ? 'met    ' : 'NOT met'}  ${what}: ${value.toFixed(2)}${unit} (goal ≤ ${limit.toFixed(2)}${unit})`);

// The largest "Alle Bilder" task among the first 200 seeds (11 images), as construction_bench's
// BM_ExerciseCheck; its markers every image but one, a pixel off, and one stray marker.
const kCheckSeed = 0;
const driver = process.env.KONSTRUKTION ?? path.resolve(site, '../../tools/konstruktion');

async function checkMarkers() {
  const { stdout } = await promisify(execFile)(driver, ['--aufgabe', 'alle', String(kCheckSeed), '--antwort', '']);
  const images = stdout.split('\n').filter((l) => l.startsWith('fehlt: '))
    .map((l) => l.slice(7).split(' ; ').map(Number));
  if (images.length !== 11) throw new Error(`task ${kCheckSeed}: ${images.length} images, not 11`);
  // A task's view has scale 1 and no pan: a scene coordinate is a picture pixel.
  return [...images.slice(1).map(([x, y]) => [Math.round(x), Math.round(y) + 1]), [20, 20]];
}

async function measureCheck(url, runs) {
  const markers = await checkMarkers();
  const page = await browser.newPage();
  await page.setViewport({ width: 1366, height: 768, deviceScaleFactor: 2 });
  await page.goto(`${url}?aufgabe=${kCheckSeed}&art=alle`);
  await page.waitForSelector('html[data-ready="true"]');
  await page.evaluate(() => window.spiegelung.mainWindow.exercise.begin());
  const times = [];
  for (let i = 0; i < runs; i++) {
    await page.evaluate((seed, places) => {
      const exercise = window.spiegelung.mainWindow.exercise;
      exercise.start('alle', seed);
      for (const [x, y] of places) exercise.core.press(x, y);
      exercise.redraw();
      if (exercise.core.markerCount() !== places.length) throw new Error('markers not placed');
      // Listening after the bar's own handler: the checked picture is drawn when this runs.
      const button = document.getElementById('bPruefen');
      window.checkFrame = new Promise((resolve) => button.addEventListener('click', (event) => {
        requestAnimationFrame(() => resolve(performance.now() - event.timeStamp));
      }, { once: true }));
    }, kCheckSeed, markers);
    await page.click('#bPruefen');
    times.push(await page.evaluate(() => window.checkFrame));
    const checked = await page.evaluate(() => window.spiegelung.mainWindow.exercise.core.checked());
    if (!checked) throw new Error('the click did not check the task');
  }
  await page.close();
  return times;
}

const server = await startServer(site);
const emptyServer = await startEmptyPageServer();
const browser = await launchBrowser();
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1366, height: 768, deviceScaleFactor: 2 });
  await page.goto(server.url);
  await page.waitForSelector('html[data-ready="true"]');
  const figures = await page.evaluate(async (n) => {
    const { program, mainWindow: main } = window.spiegelung;
    const texts = [...main.options.fields.map((f) => f.value)];
    texts[4] = '230';
    texts[5] = '196';
    texts[6] = '210';
    texts[7] = '150';
    const accepted = program.acceptOptions(texts);
    if (!accepted.ok) throw new Error(accepted.message);
    main.options.fields.forEach((f, i) => { f.value = texts[i]; });
    main.eWinkel.value = '8';
    main.setCount(10);
    main.eAnz.value = '10';
    main.draw();

    const canvas = main.picture.canvas;
    const box = canvas.getBoundingClientRect();
    const flush = () => canvas.getContext('2d').getImageData(0, 0, 1, 1);  // the drawing done
    const pointer = (type, x, y) => canvas.dispatchEvent(new PointerEvent(type, {
      pointerId: 1, pointerType: 'mouse', isPrimary: true, button: type === 'pointermove' ? -1 : 0,
      buttons: type === 'pointerup' ? 0 : 1, clientX: box.left + x, clientY: box.top + y, bubbles: true,
    }));
    // The eye's picture pixel: the view zooms about the picture's centre.
    const { scale, x0, y0 } = program.viewState();
    const cx = main.picture.width / 2, cy = main.picture.height / 2;
    const eye = [Math.round((230 - cx + x0) * scale + cx), Math.round((196 - cy + y0) * scale + cy)];
    pointer('pointerdown', eye[0], eye[1]);
    const drag = [];
    const floor = [];
    for (let i = 0; i < n; i++) {
      const t0 = performance.now();
      pointer('pointermove', eye[0] + (i % 2 ? 3 : -3), eye[1] + (i % 2 ? 2 : -2));
      flush();
      drag.push(performance.now() - t0);
      // The same drawing operations replayed onto the same canvas.
      const { operations } = main.picture.shown;
      const t1 = performance.now();
      main.picture.replay(operations);
      flush();
      floor.push(performance.now() - t1);
    }
    const dragged = main.options.fields[4].value !== '230' || main.figureDrag.drag?.handle === 'auge';
    pointer('pointerup', eye[0], eye[1]);
    if (!dragged) throw new Error('the pointer did not grab the eye');

    // A new size: the figure drawn again at it (the area's size set, then fitted).
    const area = canvas.parentElement;
    const resize = [];
    for (let i = 0; i < 40; i++) {
      area.style.width = `${800 + (i % 2) * 40}px`;
      area.style.flex = 'none';
      const t0 = performance.now();
      main.layout.fit();
      flush();
      resize.push(performance.now() - t0);
    }

    // The step bar: choosing a step draws steps 1 to k with step k emphasised and marks its
    // log lines; the steps spread over the whole run, the last one (the heaviest) included.
    main.draw();
    main.stepBar.open();
    const count = main.stepBar.state.count;
    const stepping = [], lastStep = [];
    for (let i = 0; i < n; i++) {
      const k = 1 + Math.floor((i * 7919) % count);
      const t0 = performance.now();
      main.stepBar.choose(k);
      flush();
      stepping.push(performance.now() - t0);
    }
    for (let i = 0; i < 40; i++) {
      main.stepBar.choose(count - (i % 2));
      flush();
      const t0 = performance.now();
      main.stepBar.choose(count);
      flush();
      lastStep.push(performance.now() - t0);
    }
    // With the log panel shown, its lines marked and scrolled to as well.
    main.log.show();
    const withLog = [];
    for (let i = 0; i < n; i++) {
      const k = 1 + Math.floor((i * 7919) % count);
      const t0 = performance.now();
      main.stepBar.choose(k);
      flush();
      void main.log.marks.offsetHeight;  // the marks laid out
      withLog.push(performance.now() - t0);
    }
    main.log.hide();
    main.stepBar.close();
    return { drag, floor, resize, stepping, lastStep, withLog, count,
             ops: main.picture.shown.operations.length };
  }, Number(steps));
  console.log(`heaviest scene: ${figures.ops} drawing operations per picture, DPR 2, 1366 × 768`);
  report('drag step', figures.drag);
  report('replay floor', figures.floor);
  console.log(`drag step / floor      ${(median(figures.drag) / median(figures.floor)).toFixed(2)}`);
  report('resize redraw', figures.resize);
  goal('drag step, median', median(figures.drag), 4, ' ms');
  goal('drag step / replay floor, medians', median(figures.drag) / median(figures.floor), 2, '×');
  goal('resize redraw, median', median(figures.resize), 8, ' ms');
  console.log(`step bar: ${figures.count} steps`);
  report('step to any step', figures.stepping);
  report('step to the last step', figures.lastStep);
  report('step, log shown', figures.withLog);
  await page.close();

  // "Prüfen" of the exercise: the click's event to the next animation frame after the checked
  // picture was drawn, each run a new task with its markers placed.
  const checks = await measureCheck(server.url, 31);
  console.log(`exercise: "Alle Bilder" task ${kCheckSeed}, 11 images, DPR 2, 1366 × 768`);
  report('Prüfen to next frame', checks);
  goal('Prüfen to the next frame, median', median(checks), 50, ' ms');

  // Loads in fresh contexts: navigation start to the drawn default figure, and to an empty page's load.
  const loads = { page: [], empty: [] };
  for (let i = 0; i < 11; i++) {
    for (const [kind, url] of [['page', server.url], ['empty', emptyServer.url]]) {
      const context = await browser.createBrowserContext();
      const p = await context.newPage();
      await p.setViewport({ width: 1366, height: 768, deviceScaleFactor: 2 });
      await p.goto(url, { waitUntil: 'load' });
      if (kind === 'page') await p.waitForSelector('html[data-ready="true"]');
      loads[kind].push(await p.evaluate((k) => new Promise((resolve) => requestAnimationFrame(() => {
        resolve(k === 'page' ? performance.getEntriesByName('spiegelung-drawn')[0].startTime
          : performance.getEntriesByType('navigation')[0].loadEventEnd);
      })), kind));
      await context.close();
    }
  }
  report('load, drawn figure', loads.page);
  report('load, empty page', loads.empty);
  console.log(`load / empty page      ${(median(loads.page) / median(loads.empty)).toFixed(2)}`);
  goal('load to the drawn figure / empty page, medians', median(loads.page) / median(loads.empty), 2, '×');
} finally {
  await browser.close();
  await server.close();
  await emptyServer.close();
}

const { files, bytes: total } = siteSize(site);
const worker = statSync(path.join(site, 'sw.js')).size;
console.log(`site: ${files} files, ${total} bytes (${(total / 1024).toFixed(1)} KB) with the service worker's ${worker}`);
goal('site with the service worker', total / 1024, 400, ' KB');
console.log('\ngoals:');
for (const line of goals) console.log(`  ${line}`);
