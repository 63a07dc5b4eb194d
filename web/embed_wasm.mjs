// Writes the site's spiegelung.js: emscripten's glue with the core's WebAssembly in front of
// it, deflated and in base64. Inside the script the WebAssembly loads from a local file too
// (where a browser fetches no .wasm) and in Node; deflated it is a third of its size, and
// its compile starts as soon as the script runs, while the page's other scripts still load.
//   node embed_wasm.mjs GLUE.js CORE.wasm OUT.js
import { readFileSync, renameSync, writeFileSync } from 'node:fs';
import { deflateRawSync } from 'node:zlib';

const [glue, wasm, out] = process.argv.slice(2);
if (!out) {
  console.error('usage: node embed_wasm.mjs GLUE.js CORE.wasm OUT.js');
  process.exit(2);
}
const packed = deflateRawSync(readFileSync(wasm), { level: 9 }).toString('base64');
// The promise of the compiled core; the glue's instantiateWasm (wasm_instantiate.js) takes it.
// A browser without the means (no DecompressionStream, no WebAssembly) gets a rejected promise,
// which the glue passes on as a failed load, not a script that stops half-way.
const head = `var spiegelungCompiled=Promise.resolve().then(()=>{const t=atob("${packed}"),`
  + 'b=new Uint8Array(t.length);for(let i=0;i<t.length;i++)b[i]=t.charCodeAt(i);'
  + 'return new Response(new Blob([b]).stream().pipeThrough(new DecompressionStream("deflate-raw")))'
  + '.arrayBuffer()}).then((w)=>WebAssembly.compile(w));spiegelungCompiled.catch(()=>{});\n';
writeFileSync(`${out}.part`, head + readFileSync(glue, 'utf8'));
renameSync(`${out}.part`, out);
