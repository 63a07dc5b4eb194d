// The WebAssembly core against the desktop driver: for thousands of generated scenes the log
// lines, drawing operations and messages of the page's binding must equal the driver's output,
// line for line, and so must the numbers read from texts.
// Usage: node equivalence.js SITE/spiegelung.js KONSTRUKTION [COUNT] [SEED]
'use strict';

const { spawnSync } = require('child_process');

const [script, driver, countText = '2400', seedText = '20261215'] = process.argv.slice(2);
if (!script || !driver) {
  console.error('usage: node equivalence.js spiegelung.js konstruktion [count] [seed]');
  process.exit(2);
}
const COUNT = Number(countText);

// A small seeded generator, so a failing scene can be found again by its number.
function generator(seed) {
  let s = seed >>> 0;
  const next = () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  return {
    real: (lo, hi) => lo + (hi - lo) * next(),
    int: (lo, hi) => lo + Math.floor((hi - lo + 1) * next()),
    pick: (items) => items[Math.floor(items.length * next())],
    chance: (p) => next() < p,
  };
}

function numberText(value, decimals, sep) {
  return value.toFixed(decimals).replace('.', sep);
}

const DEFAULT_OPTIONS = ['200', '200', '300', '5', '400', '150', '300', '180'];

function angleText(g, sep) {
  switch (g.int(0, 9)) {
    case 0:
      return g.pick(['30', '0', '90', '180', '360', '-30', '8', '1E300', '1e-20', ' 30 ', '45' + sep + '5',
        'x', '', '1E400', sep, '30' + sep + '0', '+12' + sep + '25', '2' + sep + '5e1', '30\u00a0']);
    case 1:
      return String(g.int(-360, 720));
    case 2: // the other separator: unreadable unless the text has no decimals
      return numberText(g.real(0, 120), 2, sep === ',' ? '.' : ',');
    default:
      return numberText(g.real(-20, 200), g.int(1, 5), sep);
  }
}

// A point between the two mirrors (inside the wedge) or anywhere around them.
function scenePoint(g, s, length, angle, inside) {
  if (inside && angle > 0 && angle < 180) {
    const phi = (g.real(0.02, 0.98) * angle * Math.PI) / 180;
    const r = g.real(0.05, 0.95) * length;
    return [s[0] + r * Math.cos(phi), s[1] - r * Math.sin(phi)];
  }
  return [g.real(-100, 700), g.real(-100, 500)];
}

function makeScene(g, index) {
  const sep = g.chance(0.5) ? ',' : '.';
  const scene = {
    sep,
    winkel: angleText(g, sep),
    anz: index % 11,
    einzeln: g.chance(0.4),
    virtPkt: true,
    hilfslinien: true,
    options: null,
    size: [515, 391],
    steps: [],
  };
  const look = g.int(0, 2);
  scene.virtPkt = look !== 2;
  scene.hilfslinien = look === 0;
  if (g.chance(0.8)) {
    const angle = Number(scene.winkel.trim().replace(sep, '.')) || 30;
    const s = g.chance(0.5) ? [200, 200] : [g.real(50, 350), g.real(100, 350)];
    const length = g.chance(0.05) ? 0 : g.chance(0.5) ? 300 : g.real(40, 500);
    const eye = scenePoint(g, s, length || 300, angle, g.chance(0.7));
    const point = scenePoint(g, s, length || 300, angle, g.chance(0.7));
    const d = () => g.int(0, 3);
    scene.options = [
      numberText(s[0], d(), sep), numberText(s[1], d(), sep), numberText(length, d(), sep),
      numberText(g.pick([5, 5, 1, 12.5, 0]), d(), sep),
      numberText(eye[0], d(), sep), numberText(eye[1], d(), sep),
      numberText(point[0], d(), sep), numberText(point[1], d(), sep),
    ];
    if (g.chance(0.03)) scene.options[g.int(0, 7)] = g.pick(['abc', '', '1E400', '1.5.5']);
  }
  if (g.chance(0.2)) scene.size = [g.int(120, 900), g.int(90, 700)];
  const steps = g.chance(0.6) ? g.int(1, 8) : 0;
  for (let k = 0; k < steps; ++k) scene.steps.push(g.int(0, 5));
  return scene;
}

// The driver's steps 0 to 5 by the names the binding takes.
const kViewSteps = ['oben', 'unten', 'links', 'rechts', 'vergroessern', 'verkleinern'];

// The scene through the binding, as the page drives it: a fresh program each time.
function runBinding(core, scene) {
  const p = new core.Program();
  try {
    p.setDecimal(scene.sep);
    p.setPictureSize(scene.size[0], scene.size[1]);
    for (const step of scene.steps) {
      const nav = p.navigate(kViewSteps[step]);
      if (nav.message) throw new Error(`navigation refused: ${nav.message}`);
    }
    const view = p.viewState();
    const out = { canvas: [], log: [], messages: [], view };
    if (scene.options) {
      const accepted = p.acceptOptions(scene.options);
      if (!accepted.ok) {
        out.messages.push(accepted.message);
        return out;
      }
    }
    const r = p.draw({
      winkel: scene.winkel, anzahl: scene.anz, virtuellePunkte: scene.virtPkt, hilfslinien: scene.hilfslinien,
      strahlengaenge: scene.einzeln ? 'einzeln' : 'alle',
    });
    out.canvas = r.canvas;
    out.log = r.log;
    if (r.message) out.messages.push(r.message);
    return out;
  } finally {
    p.delete();
  }
}

function driverArgs(scene, view) {
  const args = ['--canvas', '--dezimal', scene.sep, '--winkel', scene.winkel, '--anz', String(scene.anz)];
  if (scene.einzeln) args.push('--einzeln');
  if (!scene.virtPkt) args.push('--ohne-punkte');
  else if (!scene.hilfslinien) args.push('--ohne-hilfslinien');
  if (scene.options) {
    const o = scene.options;
    args.push('--scheitel', o[0], o[1], '--laenge', o[2], '--breite', o[3], '--auge', o[4], o[5],
      '--punkt', o[6], o[7]);
  }
  args.push('--bild', String(scene.size[0]), String(scene.size[1]));
  args.push('--x0', String(view.x0), '--y0', String(view.y0), '--scale', String(view.scale));
  return args;
}

function splitDriverOutput(lines) {
  const out = { canvas: [], log: [], messages: [] };
  for (const line of lines) {
    if (line.startsWith('log ')) out.log.push(line.slice(4));
    else if (line.startsWith('meldung: ')) out.messages.push(line.slice(9));
    else out.canvas.push(line);
  }
  return out;
}

function firstDifference(a, b) {
  for (let i = 0; i < Math.max(a.length, b.length); ++i) {
    if (a[i] !== b[i]) return `line ${i + 1}: binding ${JSON.stringify(a[i])}, driver ${JSON.stringify(b[i])}`;
  }
  return null;
}

// Texts where reading a number is delicate: exact halfway points between neighbouring doubles
// (and a digit more or less), the ends of the double range, long digit strings, odd spellings.
function numberTexts(g) {
  const texts = ['0', '-0', ',', '.', '+,5', ' 1 ', '0000,5', '1e-400', '-1E400', '1e0000000000000000000001',
    '2,4703282292062327e-324', '2,4703282292062328e-324', '4,9406564584124654e-324',
    '2,2250738585072011e-308', '2,2250738585072014e-308', '1,7976931348623157e308',
    '1,7976931348623158e308', '1,7976931348623159e308', '9007199254740993', '9007199254740993,0000000001',
    '1' + '0'.repeat(400), '0,' + '0'.repeat(330) + '1', '3,' + '14159265358979'.repeat(60), '1e', 'e5', '1,5e+',
    '\t1', '1 000', '0x10', 'inf', 'nan', '1,2,3'];
  const view = new DataView(new ArrayBuffer(8));
  for (let i = 0; i < 1500; ++i) {
    // a random double, by its bits, within a chosen band of exponents
    const band = g.pick([[1023, 1043], [1003, 1063], [1, 200], [1900, 2046]]);
    const exponent = BigInt(g.int(band[0], band[1]));
    const fraction = (BigInt(g.int(0, 2 ** 26 - 1)) << 26n) | BigInt(g.int(0, 2 ** 26 - 1));
    view.setBigUint64(0, (exponent << 52n) | fraction);
    const m = (1n << 52n) | fraction, e = exponent - 1075n; // value = m * 2^e
    // The halfway point to the next double up: (2m + 1) * 2^(e - 1), written out exactly.
    const odd = 2n * m + 1n, shift = e - 1n;
    let digits, point;
    if (shift >= 0n) {
      digits = (odd << shift).toString();
      point = digits.length;
    } else {
      digits = (odd * 5n ** -shift).toString();
      point = digits.length + Number(shift);
    }
    const exact = point <= 0 ? '0,' + '0'.repeat(-point) + digits
      : digits.slice(0, point) + ',' + digits.slice(point);
    texts.push(exact, exact + '1', exact.slice(0, -1), view.getFloat64(0).toPrecision(17).replace('.', ','));
  }
  return texts;
}

function parseHexFloat(text) {
  if (text === 'fehler') return null;
  const m = /^(-?)0x([01])\.?([0-9a-f]*)p([+-]\d+)$/.exec(text);
  if (!m) throw new Error(`unexpected driver output ${text}`);
  const value = (parseInt(m[2] + m[3], 16) || 0) * 2 ** (Number(m[4]) - 4 * m[3].length);
  return m[1] ? -value : value;
}

function compareNumberTexts(core, g) {
  let failures = 0, count = 0;
  for (const sep of [',', '.']) {
    const texts = numberTexts(g).map((t) => (sep === '.' ? t.replaceAll(',', '.') : t));
    const run = spawnSync(driver, ['--lesen', '--dezimal', sep], { input: texts.join('\n') + '\n', encoding: 'utf8' });
    const lines = run.stdout.split('\n').slice(0, texts.length);
    texts.forEach((text, i) => {
      const expected = parseHexFloat(lines[i]);
      const actual = core.textToNumber(text, sep);
      const same = expected === null ? !actual.ok : actual.ok && Object.is(actual.value, expected);
      if (!same && ++failures <= 10) {
        console.error(`number text ${JSON.stringify(text.slice(0, 60))} (${sep}): binding ${JSON.stringify(actual)}, driver ${lines[i]}`);
      }
      ++count;
    });
  }
  console.log(`${count} number texts; ${failures} differences`);
  return failures;
}

async function main() {
  const core = await require(require('path').resolve(script))();
  const g = generator(Number(seedText));
  const scenes = [];
  const results = [];
  for (let i = 0; i < COUNT; ++i) {
    const scene = makeScene(g, i);
    scenes.push(scene);
    results.push(runBinding(core, scene));
  }

  const input = scenes.map((s, i) => driverArgs(s, results[i].view).join('\t')).join('\n') + '\n';
  for (const s of scenes) {
    if (driverArgs(s, { x0: 0, y0: 0, scale: 1 }).some((a) => a.includes('\t') || a.includes('\n'))) {
      throw new Error('a generated text holds a tab or line end');
    }
  }
  const run = spawnSync(driver, ['--stapel'], { input, maxBuffer: 1 << 30, encoding: 'utf8' });
  if (run.status !== 0) {
    console.error(`driver failed (${run.status}): ${run.stderr}`);
    process.exit(1);
  }
  const outputs = [];
  let current = [];
  for (const line of run.stdout.split('\n')) {
    if (line === 'ende') {
      outputs.push(current);
      current = [];
    } else if (line !== '' || current.length > 0) {
      current.push(line);
    }
  }
  if (outputs.length !== COUNT) {
    console.error(`driver gave ${outputs.length} runs for ${COUNT} scenes`);
    process.exit(1);
  }

  let failures = 0;
  const seen = { lines: 0, ops: 0, messages: 0, complete: 0 };
  for (let i = 0; i < COUNT; ++i) {
    const expected = splitDriverOutput(outputs[i]);
    const actual = results[i];
    for (const part of ['log', 'canvas', 'messages']) {
      const diff = firstDifference(actual[part], expected[part]);
      if (diff) {
        if (++failures <= 10) {
          console.error(`scene ${i} (${driverArgs(scenes[i], actual.view).join(' ')}): ${part} ${diff}`);
        }
      }
    }
    seen.lines += expected.log.length;
    seen.ops += expected.canvas.length;
    if (expected.messages.length > 0) ++seen.messages;
    if (expected.log.some((l) => l.startsWith('lambda'))) ++seen.complete;
  }
  console.log(`${COUNT} scenes: ${seen.lines} log lines, ${seen.ops} drawing operations, ` +
    `${seen.messages} with a message, ${seen.complete} with reflections; ${failures} differences`);
  failures += compareNumberTexts(core, g);
  process.exit(failures === 0 ? 0 : 1);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
