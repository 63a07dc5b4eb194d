// Writes the site's spiegelung.js: emscripten's glue with the core's WebAssembly in front of
// it, deflated and in base64. Inside the script the WebAssembly loads from a local file too
// (where a browser fetches no .wasm) and in Node; deflated it is a third of its size, and
// its compile starts as soon as the script runs, while the page's other scripts still load.
// After the glue comes the part a worker runs (wasm_warm_up.js).
//   node embed_wasm.mjs GLUE.js CORE.wasm WARM_UP.js OUT.js
import { readFileSync, renameSync, writeFileSync } from 'node:fs';
import { deflateRawSync } from 'node:zlib';

const [glue, wasm, warmUp, out] = process.argv.slice(2);
if (!out) {
  console.error('usage: node embed_wasm.mjs GLUE.js CORE.wasm WARM_UP.js OUT.js');
  process.exit(2);
}
const packed = deflateRawSync(readFileSync(wasm), { level: 9 }).toString('base64');
// The promise of the compiled core; the glue's instantiateWasm (wasm_instantiate.js) takes it.
// The browser decodes the base64 itself (a data: address, which a local page may fetch too),
// off the page's script. A browser without the means (no DecompressionStream, no WebAssembly)
// gets a rejected promise, which the glue passes on as a failed load, not a script that stops
// half-way.
const head = `var spiegelungCompiled=Promise.resolve().then(()=>fetch("data:application/octet-stream;base64,${packed}"))`
  + '.then((r)=>new Response(r.body.pipeThrough(new DecompressionStream("deflate-raw"))).arrayBuffer())'
  + '.then((w)=>WebAssembly.compile(w));spiegelungCompiled.catch(()=>{});\n';
writeFileSync(`${out}.part`, head + readFileSync(glue, 'utf8') + readFileSync(warmUp, 'utf8'));
renameSync(`${out}.part`, out);
