// The construction core on the heaviest scene, natively and as WebAssembly in Node, in one run:
//   node bench/web_vs_native.js [BUILD]      (BUILD defaults to ./build)
// Builds what it needs, then reports both medians and their ratio, the WebAssembly core with
// "Alle Bilder" at its heaviest against the same scene without, and the page's own call (draw
// through the binding, results handed to JavaScript) for comparison.
'use strict';

const { execFileSync } = require('child_process');
const path = require('path');

const build = path.resolve(process.argv[2] || 'build');
const env = { ...process.env, NODE_PATH: '/usr/share/nodejs', QT_QPA_PLATFORM: 'offscreen' };
execFileSync('cmake', ['--build', build, '--target', 'construction_bench', 'web'], { stdio: 'inherit', env });
execFileSync('cmake', ['--build', path.join(build, 'web'), '--target', 'spiegelung_bench'], { stdio: 'inherit', env });

const REPETITIONS = 9;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// The machine may be busy with other work: native and WebAssembly repetitions alternate, and
// both are timed by the processor time they use as well as by the clock.
function nativeRepetition() {
  const json = execFileSync(path.join(build, 'bench', 'construction_bench'), [
    '--benchmark_filter=BM_Core$', '--benchmark_min_time=0.3', '--benchmark_format=json'],
  { env, encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  const b = JSON.parse(json).benchmarks[0];
  const scale = { ns: 1e-3, us: 1, ms: 1e3 }[b.time_unit];
  return { cpu: b.cpu_time * scale, wall: b.real_time * scale };
}

// Like Google Benchmark: enough iterations for about 0.3 s.
function wasmRepetition(runBatch, n) {
  const c0 = process.cpuUsage();
  const t0 = process.hrtime.bigint();
  runBatch(n);
  const c = process.cpuUsage(c0);
  return { cpu: (c.user + c.system) / n, wall: Number(process.hrtime.bigint() - t0) / 1e3 / n };
}

function iterationsFor(runBatch) {
  for (let n = 1; ; n *= 4) {
    const t0 = process.hrtime.bigint();
    runBatch(n);
    const seconds = Number(process.hrtime.bigint() - t0) / 1e9;
    if (seconds > 0.1) return Math.max(1, Math.round((n * 0.3) / seconds));
  }
}

async function main() {
  const bench = await require(path.join(build, 'web', 'bench', 'spiegelung_bench.js'))();
  if (bench.runHeavy(1) !== 465) throw new Error('the heavy scene no longer gives 465 lines');
  const runCore = (n) => bench.runHeavy(n);
  const runAll = (n) => bench.runBothChains(n, true);
  const runOne = (n) => bench.runBothChains(n, false);

  const core = await require(path.join(build, 'web', 'site', 'spiegelung.js'))();
  const p = new core.Program();
  p.acceptOptions(['200', '200', '300', '5', '230', '196', '210', '150']);
  const runDraw = (n) => {
    for (let i = 0; i < n; ++i) {
      p.clearLog();
      p.draw({ winkel: '8', anzahl: 10, virtuellePunkte: true, hilfslinien: true, strahlengaenge: 'alle' });
    }
  };

  const nCore = iterationsFor(runCore), nDraw = iterationsFor(runDraw);
  const nAll = iterationsFor(runAll), nOne = iterationsFor(runOne);
  const native = [], wasm = [], all = [], one = [], draw = [];
  for (let r = 0; r < REPETITIONS; ++r) {
    native.push(nativeRepetition());
    wasm.push(wasmRepetition(runCore, nCore));
    all.push(wasmRepetition(runAll, nAll));
    one.push(wasmRepetition(runOne, nOne));
    draw.push(wasmRepetition(runDraw, nDraw));
  }
  const m = (xs, k) => median(xs.map((x) => x[k]));
  const ratio = (k) => median(wasm.map((w, i) => w[k] / native[i][k]));
  const allRatio = (k) => median(all.map((a, i) => a[k] / one[i][k]));
  const f = (xs) => `cpu ${m(xs, 'cpu').toFixed(1)} us, clock ${m(xs, 'wall').toFixed(1)} us`;
  console.log(`heaviest scene (465 log lines), medians of ${REPETITIONS} alternating repetitions:`);
  console.log(`  native core        ${f(native)}`);
  console.log(`  WebAssembly core   ${f(wasm)}`);
  console.log(`  ratio              cpu ${ratio('cpu').toFixed(2)} x, clock ${ratio('wall').toFixed(2)} x`);
  console.log('the same scene with the point inside the wedge, both chains running to the count:');
  console.log(`  WebAssembly core, Alle Bilder  ${f(all)} (${bench.runBothChains(1, true)} log lines)`);
  console.log(`  the same scene without         ${f(one)} (${bench.runBothChains(1, false)} log lines)`);
  console.log(`  ratio              cpu ${allRatio('cpu').toFixed(2)} x, clock ${allRatio('wall').toFixed(2)} x`);
  console.log(`  page call draw()   ${f(draw)}  (binding, results as JavaScript arrays)`);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
