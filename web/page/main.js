// The page's start: one program state of the core with the user's decimal separator, the
// default figure drawn as soon as the core and the picture's size are there, then the rest of
// the page set up in short tasks, so that none blocks the first interactions.
import { MainWindow } from './main_window.js';
import { canRun, keepForOffline, showLoadError } from './start_checks.js';

// Yields to the browser: input and painting go first.
const nextTask = () => new Promise((resolve) => { setTimeout(resolve, 0); });

// The core's script started once more as a worker, after the page's compile of the core,
// compiles the first figure's code on another thread (web/wasm_warm_up.js); settles when it is
// done or could not start. Opened as a local file the page may start no worker and compiles as
// it goes.
async function warmUpCore() {
  await window.spiegelungCompiled.catch(() => {});  // the core's script, spiegelung.js
  return new Promise((resolve) => {
    let worker;
    try {
      worker = new Worker('spiegelung.js');
    } catch {
      resolve();
      return;
    }
    const done = () => {
      worker.terminate();
      resolve();
    };
    worker.addEventListener('message', done);
    worker.addEventListener('error', done);
  });
}

async function start() {
  if (!canRun()) return;
  keepForOffline();
  let program, core;
  try {
    performance.mark('spiegelung-scripts');
    await warmUpCore();
    core = await window.createSpiegelung();  // the core's script, spiegelung.js
    performance.mark('spiegelung-core');
    await nextTask();
    program = new core.Program();
  } catch (error) {
    showLoadError('Das Programm konnte nicht geladen werden.');
    throw error;
  }
  // The browser's decimal separator, read by the page's head (index.html).
  program.setDecimal(document.documentElement.dataset.decimal === ',' ? ',' : '.');
  const main = new MainWindow(program, core);
  await main.layout.sized;
  await nextTask();  // the picture's new backing store and the first run: two tasks
  main.draw();
  performance.mark('spiegelung-drawn');  // load-to-figure time, read by the measurement
  for (const part of main.laterParts()) {
    await nextTask();
    part();
  }
  window.spiegelung = { program, mainWindow: main };  // for the tests and benchmarks
  document.documentElement.dataset.ready = 'true';
  // On a touch screen a focused field would open the on-screen keyboard at once.
  if (!matchMedia('(pointer: coarse)').matches) main.eAnz.focus({ preventScroll: true });
}

start();
