// The core's WebAssembly arrives compiled from the head of spiegelung.js (embed_wasm.mjs):
// every program state instantiates that one module.
Module['instantiateWasm'] = (imports, receive) => {
  spiegelungCompiled
    .then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
    .catch(readyPromiseReject);
  return {};
};
