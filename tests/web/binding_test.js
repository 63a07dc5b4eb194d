// The binding's own behaviour over several calls, where the driver (one fresh run) cannot
// speak for it: the log across runs and its capacity, the options' checks, the view steps and
// the status texts, the palette, text to number, the handles a drag grabs and moves, and the
// steps of the last run.
// Usage: node --test binding_test.js   with SPIEGELUNG_JS naming site/spiegelung.js and
// KONSTRUKTION the desktop driver
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('path');

const loaded = require(path.resolve(process.env.SPIEGELUNG_JS))();
const CAPACITY = 65536;
const HEAVY = ['200', '200', '300', '5', '230', '196', '210', '150'];
const FULL = 'Fehler bei Einfügen von RichEdit-Zeile\n' +
  'Das Log ist voll. „Log löschen“ im Menü „Fenster“ leert es.';

async function program(decimal = '.') {
  const core = await loaded;
  const p = new core.Program();
  p.setDecimal(decimal);
  return p;
}

// The run's controls as the page hands them over, keyed as a scene file keys them.
const controls = (winkel, anzahl, more = {}) => ({
  winkel, anzahl, virtuellePunkte: true, hilfslinien: true, strahlengaenge: 'alle', dickeLinien: false,
  alleBilder: false, ...more,
});

// Characters the log holds, each line end counting as one.
const used = (lines) => lines.reduce((n, l) => n + [...l].length + 1, 0);

test('runs add their lines to the log and an unreadable angle changes nothing', async () => {
  const p = await program();
  const first = p.draw(controls('30', 1));
  assert.equal(first.log.length, 15);
  assert.equal(first.message, '');
  const second = p.draw(controls('30', 1));
  assert.deepEqual(p.logLines(), [...first.log, ...second.log]);

  for (const text of ['x', '', '1E400', '30,5']) {
    const r = p.draw(controls(text, 1));
    assert.deepEqual([r.canvas, r.log, r.message, r.focus], [[], [], 'Eine Gleitkommazahl eingeben!', 'eWinkel']);
  }
  assert.equal(p.logLines().length, 30);
  p.delete();
});

test('a full log still lets every run draw its whole picture and says how to empty it', async () => {
  const p = await program();
  assert.equal(p.acceptOptions(HEAVY).ok, true);
  p.draw(controls('8', 10));  // the pen carries over: compare runs after a whole one
  const whole = p.draw(controls('8', 10)).canvas;
  let r;
  let runs = 2;
  do {
    r = p.draw(controls('8', 10));
    ++runs;
  } while (r.message === '' && runs < 100);
  assert.equal(r.message, FULL);
  assert.equal(r.logFull, true);
  assert.deepEqual(r.canvas, whole);
  assert.ok(r.log.length < 465);
  assert.ok(used(p.logLines()) <= CAPACITY);

  const full = p.draw(controls('8', 10));
  assert.equal(full.message, FULL);
  assert.equal(full.logFull, true);
  assert.deepEqual(full.log, []);
  assert.deepEqual(full.canvas, whole);

  p.clearLog();
  assert.deepEqual(p.logLines(), []);
  const fresh = p.draw(controls('8', 10));
  assert.equal(fresh.log.length, 465);
  assert.equal(fresh.message, '');
  assert.equal(fresh.logFull, false);
  p.delete();
});

// The desktop's scene files, read by the same core code: either separator under either
// setting, a refused file changing nothing.
test('scene files open with either decimal separator and refused ones change nothing', async () => {
  const scene = (winkel, laenge, extra = {}) => JSON.stringify({
    format: 'spiegelung-szene', version: 1,
    optionen: { ScheitelX: '150', ScheitelY: '250', Laenge: laenge, Breite: '6', AugeX: '380',
                AugeY: '190', PunktX: '290', PunktY: '225' },
    winkel, anzahl: 3, virtuellePunkte: true, hilfslinien: false, strahlengaenge: 'einzeln',
    farben: 'ABCDEFGHIJKLMNOP'.split('').map((c, i) => `Color${c}=${i === 1 ? '123456' : '000000'}`),
    ansicht: { x0: -20, y0: 10, scale: 1.2, ...extra },
  });
  for (const user of ['.', ',']) {
    for (const written of ['.', ',']) {
      const p = await program(user);
      const r = p.openScene('reise.spiegel', scene(`40${written}5`, `320${written}5`));
      assert.equal(r.ok, true, r.message);
      assert.deepEqual(r.controls, controls(`40${user}5`, 3, { hilfslinien: false, strahlengaenge: 'einzeln' }));
      assert.equal(p.optionTexts()[2], `320${user}5`);
      assert.equal(p.palette()[1], 'ColorB=123456');
      assert.deepEqual(p.viewState(), { scale: 1.2, x0: -20, y0: 10 });
      p.delete();
    }
  }
  const p = await program(',');
  const refusals = [
    [scene('40', '320', { scale: 1e300 }),
      'Die Szene „a.spiegel“ wurde nicht geöffnet: „ansicht.scale“ muss eine Zahl von 1E-6 bis 1E6 sein.'],
    [scene('40', '320').replace('"AugeX":"380"', '"AugeX":"99999999999"'),
      'Die Szene „a.spiegel“ wurde nicht geöffnet: Gleitkommaüberlauf beim Zeichnen.'],
    [new Uint8Array([0x7b, 0xff, 0x7d]),
      'Die Szene „a.spiegel“ wurde nicht geöffnet: Die Datei ist kein UTF-8-Text (Byte 1).'],
  ];
  for (const [bytes, message] of refusals) {
    const r = p.openScene('a.spiegel', bytes);
    assert.deepEqual([r.ok, r.message], [false, message]);
    assert.deepEqual(p.optionTexts(), ['200', '200', '300', '5', '400', '150', '300', '180']);
    assert.deepEqual(p.viewState(), { scale: 1, x0: 0, y0: 0 });
  }
  p.delete();
});

// The controls cross as one value, under the rule a scene file keeps; a saved scene keeps the
// step the bar shows and gives it back when it opens.
test('controls a scene file would refuse are refused with its reason and change nothing', async () => {
  const p = await program();
  const file = JSON.parse(p.sceneText(controls('30', 1), 0));
  file.virtuellePunkte = false;
  const { message } = p.openScene('a.spiegel', JSON.stringify(file));
  const wrong = controls('30', 1, { virtuellePunkte: false });
  for (const call of [() => p.draw(wrong), () => p.drawLive(wrong), () => p.sceneText(wrong, 0)]) {
    assert.throws(call, (error) => error.message.length > 0 && message.endsWith(`: ${error.message}`));
  }
  assert.deepEqual([p.logLines(), p.steps()], [[], []]);
  const misuses = [
    { ...controls('30', 1), anzahl: 11 }, { ...controls('30', 1), anzahl: 1.5 },
    { ...controls('30', 1), strahlengaenge: 'beide' }, { ...controls('30', 1), hilfslinien: 'ja' },
    { ...controls('30', 1), dickeLinien: 'ja' }, { ...controls('30', 1), alleBilder: 1 },
    { winkel: '30' },
  ];
  for (const misuse of misuses) assert.throws(() => p.draw(misuse), Error, JSON.stringify(misuse));
  assert.throws(() => p.sceneText(controls('30', 1), -1), /no such step/);
  p.delete();
});

test('a saved scene keeps the step shown and opens at it', async () => {
  const p = await program(',');
  const shown = controls('40,5', 3, { hilfslinien: false, strahlengaenge: 'einzeln', dickeLinien: true,
                                      alleBilder: true });
  assert.equal(JSON.parse(p.sceneText(shown, 0)).schritt, undefined);
  assert.equal(JSON.parse(p.sceneText(shown, 0)).dickeLinien, true);
  assert.equal(JSON.parse(p.sceneText(shown, 0)).alleBilder, true);
  const saved = p.sceneText(shown, 5);
  assert.equal(JSON.parse(saved).schritt, 5);
  p.delete();
  for (const decimal of [',', '.']) {
    const again = await program(decimal);
    const r = again.openScene('s.spiegel', saved);
    assert.deepEqual([r.ok, r.controls, r.schritt],
                     [true, { ...shown, winkel: `40${decimal}5` }, 5], r.message);
    again.delete();
  }
});

test('the count\'s arrows, the single-path item and the file limit are the core\'s', async () => {
  const p = await program();
  const steps = [[0, -1, 0], [0, 1, 1], [5, -1, 4], [9, 1, 10], [10, 1, 10]];
  assert.deepEqual(steps.map(([count, delta]) => p.stepReflectionCount(count, delta)), steps.map((s) => s[2]));
  assert.deepEqual([0, 1, 10].map((n) => p.singlePathText(n)), ['0. Strahlengang', '1. Strahlengang', '10. Strahlengang']);
  assert.equal(p.maxSceneFileBytes(), 65536);
  p.delete();
});

test('typed and pasted text counts against the capacity and is refused whole', async () => {
  const p = await program();
  // An empty log: the first character opens a line, so 65535 characters fill it.
  assert.equal(p.appendLogText('a'.repeat(CAPACITY)).ok, false);
  assert.deepEqual(p.logLines(), []);
  assert.equal(p.appendLogText('a'.repeat(CAPACITY - 2)).ok, true);
  assert.equal(p.appendLogText('ü').ok, true); // one character, two bytes
  assert.equal(used(p.logLines()), CAPACITY);
  assert.equal(p.appendLogText('b').ok, false);
  assert.equal(p.appendLogText('\n').ok, false);
  assert.equal(p.logLines().length, 1);

  p.clearLog();
  assert.equal(p.appendLogText('Notiz').ok, true);
  assert.equal(p.appendLogText(' eins\nzwei').ok, true);
  assert.deepEqual(p.logLines(), ['Notiz eins', 'zwei']);
  const run = p.draw(controls('30', 0));
  assert.deepEqual(p.logLines(), ['Notiz eins', 'zwei', ...run.log]);

  assert.equal(p.setLogText('x'.repeat(CAPACITY)).ok, false);
  assert.equal(p.logLines()[0], 'Notiz eins');
  assert.equal(p.setLogText('nur\ndas').ok, true);
  assert.deepEqual(p.logLines(), ['nur', 'das']);
  p.delete();
});

test('options stop at the first unreadable field and keep the typed texts', async () => {
  const defaults = ['200', '200', '300', '5', '400', '150', '300', '180'];
  for (let field = 0; field < 8; ++field) {
    const p = await program(',');
    assert.deepEqual(p.optionTexts(), defaults);
    const texts = [...defaults];
    texts[field] = field % 2 === 0 ? 'abc' : '1.5'; // "." is no separator under ","
    if (field > 0) texts[0] = '100,5';
    assert.deepEqual(p.acceptOptions(texts), { ok: false, message: 'Eine Gleitkommazahl eingeben!', field });
    assert.deepEqual(p.optionTexts(), texts);
    p.delete();
  }
  const p = await program(',');
  assert.deepEqual(p.acceptOptions(['100,5', '200', '300', '5', '400', '150', '300', '180']),
    { ok: true, message: '', field: -1 });
  assert.equal(p.draw(controls('30', 0)).log[0], 'Scheitel:: 100,5 ; 200');
  p.delete();
});

test('view steps give the status texts and move the mouse read-out', async () => {
  const p = await program(',');
  p.setPictureSize(515, 391);
  assert.deepEqual([0, 1, 2].map((i) => p.statusText(i)), ['x0: 0', 'y0: 0', 'scale: 1,00']);
  assert.equal(p.mouseReadout(200, 150), '(200;150)');
  const steps = [
    ['rechts', 0, 'x0: 50'], ['rechts', 0, 'x0: 100'], ['links', 0, 'x0: 50'], ['oben', 1, 'y0: -50'],
    ['unten', 1, 'y0: 0'], ['vergroessern', 2, 'scale: 1,20'], ['verkleinern', 2, 'scale: 1,00'],
  ];
  for (const [step, panel, text] of steps) {
    assert.deepEqual(p.navigate(step), { panel, text, message: '' });
  }
  assert.equal(p.mouseReadout(200, 150), '(150;150)');
  assert.deepEqual(p.viewState(), { scale: 1, x0: 50, y0: 0 });
  // Zoomed far out, the world position no longer fits: no read-out and no message.
  for (let i = 0; i < 200; ++i) p.navigate('verkleinern');
  assert.equal(p.mouseReadout(0, 0), '');
  // A name the core does not know, or a pan about a point, is the page's fault: an Error.
  const before = p.viewState();
  assert.throws(() => p.navigate('hoch'), /unknown view step hoch/);
  assert.throws(() => p.navigate(5), /non-string/);
  assert.throws(() => p.zoomAbout('links', 10, 10), /no zoom step: links/);
  assert.deepEqual(p.viewState(), before, 'the refused steps changed nothing');
  p.delete();
});

test('palette colours are entries in the desktop form and colour the next run', async () => {
  const p = await program();
  assert.equal(p.palette().length, 16);
  assert.equal(p.palette()[1], 'ColorB=800000');
  p.setPaletteColor(1, 255, 0, 0);
  assert.equal(p.palette()[1], 'ColorB=0000FF');
  const r = p.draw(controls('30', 1, { strahlengaenge: 'einzeln' }));
  assert.ok(r.canvas.includes('pen #ff0000 solid'));
  assert.ok(r.log.includes('Farbe: 255'));
  assert.throws(() => p.setPaletteColor(16, 0, 0, 0), /palette/);
  p.delete();
});

test('the colour choice shows each entry by its name and colour', async () => {
  const p = await program();
  const swatches = p.paletteSwatches();
  assert.equal(swatches.length, 16);
  assert.deepEqual(swatches[1], { name: 'ColorB', color: '#000080' });
  p.setPaletteColor(15, 18, 52, 86);
  assert.deepEqual(p.paletteSwatches()[15], { name: 'ColorP', color: '#123456' });
  p.delete();
});

test('a typed count follows the desktop field\'s rule', async () => {
  const p = await program();
  const cases = [['4', 4], [' 10 ', 10], ['0', 0], ['\t4', null], ['11', null], ['', null],
    ['4a', null], ['+4', null], ['00000000000000000003', 3]];
  for (const [text, count] of cases) assert.equal(p.readReflectionCount(text), count, JSON.stringify(text));
  p.delete();
});

test('text to number takes the given separator only', async () => {
  const core = await loaded;
  const cases = [
    ['1,5', ',', true, 1.5], ['1.5', ',', false, 0], ['1.5', '.', true, 1.5], [' 30 ', '.', true, 30],
    ['\t30', '.', false, 0], ['', '.', false, 0], [',', ',', true, 0], ['-2,5E1', ',', true, -25],
    ['1E400', '.', false, 0], ['1e-400', '.', true, 0], ['1 000', '.', false, 0],
  ];
  for (const [text, sep, ok, value] of cases) {
    assert.deepEqual(core.textToNumber(text, sep), { ok, value }, JSON.stringify(text));
  }
});

// Dragging in the picture: the same cases, inputs and answers as the core's handle tests, here
// reached through a program's own scene and view. The view comes from navigation steps
// (by index into kViewSteps); the default scene has Scheitel
// (200, 200), the second mirror's far end (459.81, 50), Auge (400, 150) and Punkt (300, 180).
const kViewSteps = ['oben', 'unten', 'links', 'rechts', 'vergroessern', 'verkleinern'];
async function dragProgram(steps = [], options = {}, decimal = '.') {
  const p = await program(decimal);
  p.setPictureSize(515, 391);
  if (Object.keys(options).length > 0) {
    const names = ['eScheitelX', 'eScheitelY', 'eLaenge', 'eBreite', 'eAugeX', 'eAugeY', 'ePunktX', 'ePunktY'];
    const texts = p.optionTexts().map((t, i) => options[names[i]] ?? t);
    assert.equal(p.acceptOptions(texts).ok, true);
  }
  for (const step of steps) assert.equal(p.navigate(kViewSteps[step]).message, '');
  return p;
}

const PANNED_RIGHT = [3]; // x0 50: everything 50 pixels further right
const SHIFTED = [2, 2, 1]; // x0 -100, y0 50

test('the pointer grabs the handle within reach, the one drawn last where they overlap', async () => {
  const cases = [
    [[], {}, 400, 150, 'auge'],
    [[], {}, 409, 150, 'auge'], // circle of 5 plus the grab margin
    [[], {}, 410, 150, 'none'],
    [[], {}, 406, 156, 'auge'],
    [[], {}, 407, 157, 'none'],
    [[], {}, 300, 180, 'punkt'],
    [[], {}, 200, 200, 'scheitel'],
    [[], {}, 204, 200, 'scheitel'],
    [[], {}, 205, 200, 'none'], // on the first mirror's body
    [[], {}, 460, 50, 'mirrorEnd'],
    [[], {}, 457, 52, 'mirrorEnd'],
    [[], {}, 456, 52, 'none'],
    [[], {}, 250, 150, 'none'],
    [PANNED_RIGHT, {}, 450, 150, 'auge'],
    [PANNED_RIGHT, {}, 400, 150, 'none'],
    [[], { eAugeX: '300', eAugeY: '180' }, 300, 180, 'punkt'],
    [[], { eAugeX: '200', eAugeY: '200' }, 200, 200, 'auge'],
    [[], { eAugeX: '460', eAugeY: '50' }, 460, 50, 'auge'],
    [[], { eAugeX: '300', eAugeY: '180', ePunktX: '303' }, 297, 180, 'punkt'],
    [[], { eLaenge: '2' }, 200, 200, 'mirrorEnd'], // too short to separate its ends
  ];
  for (const [steps, options, px, py, expected] of cases) {
    const p = await dragProgram(steps, options);
    assert.equal(p.handleAt(px, py), expected, JSON.stringify([steps, options, px, py]));
    p.delete();
  }
  // Zoomed out of the picture's coordinates: nothing within reach, and no fault either.
  const p = await dragProgram(Array(160).fill(4));
  assert.equal(p.handleAt(257, 195), 'none');
  p.delete();
});

test('point handles move their own option fields, the mirror end none', async () => {
  const core = await loaded;
  const cases = [
    ['scheitel', ['eScheitelX', 'eScheitelY']], ['auge', ['eAugeX', 'eAugeY']],
    ['punkt', ['ePunktX', 'ePunktY']], ['mirrorEnd', []], ['none', []],
  ];
  for (const [handle, fields] of cases) assert.deepEqual(core.handleFields(handle), fields, handle);
  assert.throws(() => core.handleFields('spiegel'), /unknown handle/);
});

test('the angle follows the pointer in degrees or tenths, with the field text', async () => {
  const cases = [
    [[], 200, 100, false, 90, '90'],
    [[], 300, 100, false, 45, '45'],
    [[], 300, 150, false, 27, '27'], // 26.57
    [[], 300, 150, true, 26.6, '26.6'],
    [[], 100, 200, false, 180, '180'],
    [[], 200, 300, false, -90, '-90'],
    [[], 100, 199, false, 179, '179'], // 179.43
    [[], 100, 201, false, -179, '-179'],
    [[], 100, 201, true, -179.4, '-179.4'],
    [[], -9800, 205, true, 180, '180'], // -179.97 is the same direction as 180
    [[], 400, 220, true, -5.7, '-5.7'],
    [SHIFTED, 200, 150, false, 45, '45'], // world (300, 100)
  ];
  for (const [steps, px, py, tenths, value, text] of cases) {
    const p = await dragProgram(steps);
    assert.deepEqual(p.angleAt(px, py, tenths), { ok: true, value, text, message: '' },
      JSON.stringify([steps, px, py, tenths]));
    p.delete();
  }
  const p = await dragProgram([], {}, ',');
  assert.equal(p.angleAt(300, 150, true).text, '26,6');
  // On the vertex there is no direction: nothing to set, and no message.
  assert.deepEqual(p.angleAt(200, 200, false), { ok: false, value: 0, text: '', message: '' });
  p.delete();
});

test('dragged values are whole world units at the view scale; beyond 32 bits an overflow', async () => {
  const cases = [
    [[], 400, 50, 450, '450'],
    [[], 400, -37, 363, '363'],
    [[4], 400, 50, 442, '442'], // scale 1.2: 41.67 world units
    [[5], 0, 50, 60, '60'], // zoomed out: the pointer travels further in the world
    [[], 300.5, 0, 300, '300'], // halves to the even neighbour
    [[], 300.25, 1, 301, '301'],
    [[], -5, -10, -15, '-15'],
  ];
  for (const [steps, start, travel, value, text] of cases) {
    const p = await dragProgram(steps);
    assert.deepEqual(p.draggedValue(start, travel), { ok: true, value, text, message: '' },
      JSON.stringify([steps, start, travel]));
    p.delete();
  }
  const p = await dragProgram();
  assert.deepEqual(p.draggedValue(2147483647, 1),
    { ok: false, value: 0, text: '', message: 'Gleitkommaüberlauf' });
  p.delete();
});

// ---- The steps of the last run ----

const { execFileSync } = require('child_process');

// The driver's log lines of steps 1 to k of one run on a fresh program state.
function driverStepLog(args, k) {
  const out = execFileSync(process.env.KONSTRUKTION, [...args, '--schritt', String(k)],
                           { encoding: 'utf8' });
  return out.split('\n').slice(0, -1);
}

const stepScenes = [
  { name: 'no reflection', draw: controls('30', 0), args: ['--anz', '0'] },
  { name: 'one reflection', draw: controls('30', 1), args: ['--anz', '1'] },
  { name: 'three, single path, no auxiliary lines', draw: controls('40', 3, { hilfslinien: false, strahlengaenge: 'einzeln' }),
    args: ['--winkel', '40', '--anz', '3', '--einzeln', '--ohne-hilfslinien'] },
  { name: 'ten reflections, heavy', options: HEAVY, draw: controls('8', 10),
    args: ['--winkel', '8', '--anz', '10', '--laenge', '300', '--breite', '5', '--auge', '230',
           '196', '--punkt', '210', '150'] },
];

test('the steps\' log lines are the driver\'s, in order, and the last step shows the whole picture', async () => {
  for (const scene of stepScenes) {
    const p = await program();
    if (scene.options) assert.equal(p.acceptOptions(scene.options).ok, true);
    p.appendLogText('eine Notiz');  // the run's lines start behind it
    const offset = p.logLines().length;
    const run = p.draw(scene.draw);
    const steps = p.steps();
    assert.ok(steps.length > 1, scene.name);
    assert.equal(steps.reduce((n, s) => n + s.lineCount, 0), run.log.length, scene.name);
    const n = steps.length;
    let before = 0;
    for (let k = 1; k <= n; k++) {
      const { first, count } = p.stepLines(k);
      assert.equal(count, steps[k - 1].lineCount);
      assert.equal(first, count ? offset + before : -1, `${scene.name}, step ${k}`);
      assert.ok(steps[k - 1].caption.length > 0);
      before += count;
      if (k === 1 || k === Math.ceil(n / 2) || k === n) {
        assert.deepEqual(run.log.slice(0, before), driverStepLog(scene.args, k),
                         `${scene.name}, step ${k}`);
      }
    }
    // The whole picture: the run's operations after the page's and the record's pens.
    const whole = p.wholePicture();
    assert.deepEqual(whole.slice(2), run.canvas, scene.name);
    const last = p.stepPicture(n);
    assert.deepEqual(last.slice(0, whole.length), whole, scene.name);
    assert.ok(last.length > whole.length, `${scene.name}: the last step emphasised on top`);
    p.delete();
  }
});

test('a step\'s log lines count only while the log holds them as the run wrote them', async () => {
  const p = await program();
  p.draw(controls('30', 1));
  assert.deepEqual(p.stepLines(1), { first: 0, count: 3 });
  p.setLogText(p.logLines().join('\n').replace('Scheitel::', 'Scheitel:'));
  assert.deepEqual(p.stepLines(1), { first: -1, count: 3 });
  assert.deepEqual(p.stepLines(2), { first: 3, count: 1 });
  p.clearLog();
  assert.deepEqual(p.stepLines(2), { first: -1, count: 1 });

  // A full log takes only part of a run: the lines it did not take are nobody's.
  p.appendLogText('x'.repeat(CAPACITY - 60));
  p.draw(controls('30', 1));
  assert.equal(p.stepLines(1).first, 1);
  assert.equal(p.stepLines(2).first, -1);
  p.delete();
});

test('a refused run keeps the steps, a cleared picture has none, and misuse is an error', async () => {
  const p = await program();
  assert.deepEqual(p.steps(), []);
  p.draw(controls('30', 1));
  const steps = p.steps();
  const picture = p.stepPicture(4);
  assert.equal(p.draw(controls('x', 3)).message, 'Eine Gleitkommazahl eingeben!');
  assert.deepEqual(p.steps(), steps);
  assert.deepEqual(p.stepPicture(4).slice(1), picture.slice(1));
  for (const k of [0, steps.length + 1]) assert.throws(() => p.stepPicture(k), /no such step/);
  assert.throws(() => p.stepLines(0), /no such step/);
  assert.throws(() => p.stepAt(steps.length + 1, 0, 0), /no such step/);
  p.clearPicture();
  assert.deepEqual(p.steps(), []);
  p.delete();
});

test('a click on a virtual point picks its step among the steps shown', async () => {
  const p = await program();
  p.draw(controls('30', 1));
  const steps = p.steps();
  const k = steps.findIndex((s) => s.caption.startsWith('Virtueller Punkt 1')) + 1;
  assert.ok(k > 0);
  // The virtual point's marker is the last circle its step's picture draws.
  const circle = p.stepPicture(k).filter((op) => op.startsWith('ellipse')).at(-1);
  const [x1, y1, x2, y2] = circle.split(' ').slice(1).map(Number);
  const [x, y] = [Math.floor((x1 + x2) / 2), Math.floor((y1 + y2) / 2)];
  assert.equal(p.stepAt(steps.length, x, y), k);
  assert.equal(p.stepAt(k - 1, x, y), 0);  // not yet drawn
  assert.equal(p.stepAt(steps.length, 2, 2), 0);
  p.delete();
});

// "Alle Bilder": the count the picture shows comes with every run and live picture, from the
// picture it belongs to; the page computes none.
test('the count of images comes with each run and live picture that has one', async () => {
  const p = await program(',');
  const on = controls('72', 5, { alleBilder: true });
  const counted = (r) => r.imageCount;
  assert.equal(counted(p.draw(controls('72', 5))), '');
  assert.equal(counted(p.drawLive(controls('72', 5))), '');
  assert.equal(counted(p.draw(on)), '5 Bilder, das Auge sieht 5');
  assert.ok(p.draw(on).description.endsWith(' 5 Bilder, das Auge sieht 5.'));
  // A refused run leaves the picture and its count as they were.
  const refused = p.draw({ ...on, winkel: 'x' });
  assert.deepEqual([refused.message, counted(refused)], ['Eine Gleitkommazahl eingeben!', '5 Bilder, das Auge sieht 5']);
  // A drag of the eye to where one path misses its mirror: the live picture's count.
  assert.equal(p.beginDrag(400, 150, 'mouse', true, on), 'auge');
  assert.equal(p.moveDrag(350, 100, false).changed, true);
  const live = p.drawLive(on);
  assert.ok(live.canvas.length > 0);
  assert.equal(counted(live), '5 Bilder, das Auge sieht 4');
  p.endDrag();
  assert.equal(counted(p.drawLive(controls('72', 5))), '');
  p.delete();
});

// ---- Rückgängig and Wiederholen ----

// The driver's log lines of one run on a fresh program state.
const driverLog = (args) => execFileSync(process.env.KONSTRUKTION, args, { encoding: 'utf8' }).split('\n').slice(0, -1);

test('undo and redo step through the runs that changed the scene, and say what they took back', async () => {
  const p = await program(',');
  assert.deepEqual([p.canUndo(), p.canRedo(), p.undo(), p.redo()], [false, false, '', '']);
  p.draw(controls('30', 1));
  assert.equal(p.canUndo(), false, 'a run of the start values changes nothing');
  p.draw(controls('50', 1));
  p.draw(controls('50', 3));
  assert.deepEqual([p.canUndo(), p.canRedo()], [true, false]);

  assert.equal(p.undo(), 'szene');
  assert.deepEqual(p.controls(), controls('50', 1));
  // The page draws what undo brought back: a run of the same state keeps the way forward.
  const run = p.draw(p.controls());
  assert.deepEqual(run.log, driverLog(['--winkel', '50', '--dezimal', ',']));
  assert.equal(p.undo(), 'szene');
  assert.equal(p.controls().winkel, '30');
  assert.deepEqual([p.canUndo(), p.canRedo()], [false, true]);
  assert.equal(p.redo(), 'szene');
  assert.equal(p.redo(), 'szene');
  assert.deepEqual([p.controls(), p.canRedo()], [controls('50', 3), false]);

  // A change after undo drops what redo would have brought.
  p.undo();
  p.draw(controls('60', 1));
  assert.deepEqual([p.canRedo(), p.redo()], [false, '']);
  assert.equal(p.controls().winkel, '60');
  p.delete();
});

test('undo brings back the option texts and the scene a drag changed, not the view', async () => {
  const p = await program();
  p.draw(controls('30', 1));
  const texts = p.optionTexts();
  assert.equal(p.acceptOptions(HEAVY).ok, true);
  assert.equal(p.undo(), 'szene');
  assert.deepEqual(p.optionTexts(), texts);
  assert.equal(p.redo(), 'szene');
  assert.deepEqual(p.optionTexts(), HEAVY);
  p.undo();

  p.draw(controls('30', 1));
  assert.equal(p.beginDrag(300, 180, 'mouse', true, controls('30', 1)), 'punkt');
  p.moveDrag(340, 200, false);
  p.endDrag();
  p.draw(p.controls());
  assert.equal(p.navigate('rechts').panel, 0);  // a pan: no entry
  const view = p.viewState();
  assert.equal(p.undo(), 'szene');
  assert.deepEqual(p.optionTexts().slice(6), ['300', '180'], 'the point where the drag began');
  assert.deepEqual(p.viewState(), view, 'the view stays');
  p.delete();
});

test('in a task undo takes back the markers alone, and no scene opens until it ends', async () => {
  const core = await loaded;
  const p = await program(',');
  p.draw(controls('50', 1));
  const exercise = new core.Exercise(p);
  exercise.setPictureSize(515, 391);
  assert.equal(exercise.start('alle', 4242), '');
  assert.deepEqual([p.canUndo(), p.undo()], [false, ''], 'the scene\'s history waits');
  assert.notEqual(exercise.press(100, 300), null);
  assert.equal(p.undo(), 'marken');
  assert.equal(exercise.markerCount(), 0);
  assert.equal(p.redo(), 'marken');
  assert.equal(exercise.markerCount(), 1);

  const refusal = 'Während einer Aufgabe öffnet das Programm keine Szene. Beenden Sie zuerst die Aufgabe.';
  const text = p.sceneText(controls('40', 3), 0);
  const link = p.sceneLink('https://x/', controls('40', 3), 0).address.split('#')[1];
  assert.equal(p.openScene('a.spiegel', text).message, `Die Szene „a.spiegel“ wurde nicht geöffnet: ${refusal}`);
  assert.equal(p.openLink(link).message, `Der Link wurde nicht geöffnet: ${refusal}`);
  assert.equal(p.controls().winkel, '50');

  exercise.end();
  assert.deepEqual([p.canUndo(), p.openLink(link).ok, p.controls().winkel], [true, true, '40']);
  exercise.delete();
  p.delete();
});

test('the exercise bar\'s texts, the count it takes and the task an address fixes come from the core', async () => {
  const core = await loaded;
  const refusal = 'Die Anzahl muss eine ganze Zahl von 0 bis 40 sein.';
  for (const [text, count] of [['0', 0], [' 40 ', 40], ['7', 7], ['41', null], ['', null], ['-1', null], ['3,0', null], ['abc', null]]) {
    assert.deepEqual(core.readTaskCount(text), { count, message: count === null ? refusal : '' }, text);
  }
  assert.deepEqual([core.taskNumberText(4711), core.solvedText(3)], ['Nr. 4711', 'Gelöst: 3']);
  for (const [search, hash, expected] of [
    ['?aufgabe=12&art=anzahl', '', { seed: 12, kind: 'anzahl' }],
    ['', '#aufgabe=99999&art=alle', { seed: 99999, kind: 'alle' }],
    ['?aufgabe=5', '#aufgabe=6&art=bild', { seed: 5, kind: 'bild' }],
    ['?aufgabe=123456&art=keine', '', { seed: null, kind: null }],
    ['', '#szene=1.x', { seed: null, kind: null }],
  ]) {
    assert.deepEqual(core.taskFromAddress(search, hash), expected, search + hash);
  }

  const p = await program(',');
  p.draw(controls('50', 1));
  const exercise = new core.Exercise(p);
  exercise.setPictureSize(515, 391);
  assert.equal(exercise.start('alle', 4242), '');
  exercise.press(100, 300);
  const result = exercise.check(null);
  assert.equal(result.lines[0], result.summary, 'the summary first');
  assert.ok(result.lines.slice(1).every((line) => line.startsWith('• ')), result.lines.join('\n'));
  exercise.end();
  exercise.delete();
  p.delete();
});

test('"Virtuelle Punkte" takes the auxiliary lines with it', async () => {
  const core = await loaded;
  const off = core.withVirtualPoints(controls('30', 1), false);
  assert.deepEqual([off.virtuellePunkte, off.hilfslinien, core.auxiliaryLinesOffered(off)], [false, false, false]);
  const on = core.withVirtualPoints(off, true);
  assert.deepEqual([on.virtuellePunkte, on.hilfslinien, core.auxiliaryLinesOffered(on)], [true, true, true]);
});
