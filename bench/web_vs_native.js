// The construction core on the heaviest scene, natively and as WebAssembly in Node, in one run:
//   node bench/web_vs_native.js [BUILD]      (BUILD defaults to ./build)
// Builds what it needs, then reports both medians of nine repetitions and their ratio, and the
// page's own call (draw through the binding, results handed to JavaScript) for comparison.
'use strict';

const { execFileSync } = require('child_process');
const path = require('path');

const build = path.resolve(process.argv[2] || 'build');
const env = { ...process.env, NODE_PATH: '/usr/share/nodejs', QT_QPA_PLATFORM: 'offscreen' };
execFileSync('cmake', ['--build', build, '--target', 'construction_bench', 'web'], { stdio: 'inherit', env });
execFileSync('cmake', ['--build', path.join(build, 'web'), '--target', 'spiegelung_bench'], { stdio: 'inherit', env });

const REPETITIONS = 9;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Google Benchmark's way: per repetition, enough iterations for about half a second.
function timeRepetitions(runBatch) {
  let n = 1;
  for (;;) {
    const t0 = process.hrtime.bigint();
    runBatch(n);
    const seconds = Number(process.hrtime.bigint() - t0) / 1e9;
    if (seconds > 0.1) {
      n = Math.max(1, Math.round((n * 0.5) / seconds));
      break;
    }
    n *= 4;
  }
  const perRun = [];
  for (let r = 0; r < REPETITIONS; ++r) {
    const t0 = process.hrtime.bigint();
    runBatch(n);
    perRun.push(Number(process.hrtime.bigint() - t0) / 1e3 / n);
  }
  return median(perRun);
}

async function main() {
  const nativeJson = execFileSync(path.join(build, 'bench', 'construction_bench'), [
    '--benchmark_filter=BM_Core$', `--benchmark_repetitions=${REPETITIONS}`,
    '--benchmark_report_aggregates_only=true', '--benchmark_format=json'], { env, encoding: 'utf8' });
  const nativeMedian = JSON.parse(nativeJson).benchmarks.find((b) => b.aggregate_name === 'median');
  const nativeUs = nativeMedian.real_time * (nativeMedian.time_unit === 'us' ? 1 : nativeMedian.time_unit === 'ns' ? 1e-3 : 1e3);

  const bench = await require(path.join(build, 'web', 'bench', 'spiegelung_bench.js'))();
  if (bench.runHeavy(1) !== 465) throw new Error('the heavy scene no longer gives 465 lines');
  const wasmUs = timeRepetitions((n) => bench.runHeavy(n));

  const core = await require(path.join(build, 'web', 'site', 'spiegelung.js'))();
  const p = new core.Program();
  p.acceptOptions(['200', '200', '300', '5', '230', '196', '210', '150']);
  const drawUs = timeRepetitions((n) => {
    for (let i = 0; i < n; ++i) {
      p.clearLog();
      p.draw('8', 10, true, true, false);
    }
  });

  const f = (us) => `${us.toFixed(1)} us`;
  console.log(`heaviest scene, median of ${REPETITIONS}:`);
  console.log(`  native core            ${f(nativeUs)}`);
  console.log(`  WebAssembly core       ${f(wasmUs)}  (${(wasmUs / nativeUs).toFixed(2)} x native)`);
  console.log(`  page call draw()       ${f(drawUs)}  (binding with its results as JavaScript arrays)`);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
