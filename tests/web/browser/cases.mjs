// The browser tests' `test`: node:test's, counting what ran and what was skipped with its
// reason. The file's last line says so (ctest shows only "Passed"), and a file none of whose
// cases ran fails: an engine that can do nothing of a file must not pass it.
import path from 'node:path';
import * as nodeTest from 'node:test';

const ENGINE = process.env.SPIEGEL_ENGINE || 'chromium';
let defined = 0;
let ran = 0;
const skipped = new Map(); // reason → how many

export function test(name, options, fn) {
  if (typeof options === 'function') [fn, options] = [options, {}];
  defined++;
  if (options?.skip) {
    const reason = options.skip === true ? 'skipped' : String(options.skip);
    skipped.set(reason, (skipped.get(reason) ?? 0) + 1);
    return nodeTest.test(name, options, fn);
  }
  return nodeTest.test(name, options, function counted(...args) {
    ran++;
    return fn.apply(this, args);
  });
}

process.on('exit', () => {
  const file = path.basename(process.argv[1] ?? 'test', '.mjs');
  const count = [...skipped.values()].reduce((a, b) => a + b, 0);
  const reasons = [...skipped].map(([reason, n]) => `${n} × ${reason}`).join('; ');
  const line = `${file} in ${ENGINE}: ${ran} of ${defined} cases ran, ${count} skipped`
    + (reasons ? ` (${reasons})` : '');
  if (defined > 0 && ran === 0) {
    process.stdout.write(`${line}; no case ran, so the file fails\n`);
    process.exitCode = 1;
  } else {
    process.stdout.write(`${line}\n`);
  }
});
