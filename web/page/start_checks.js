// What the page checks as it starts: a clear word where this browser cannot run the program,
// and the service worker that keeps the page for use without network (only over http(s):
// opened as a local file the page works without it).

// Says so on the page and returns false where this browser lacks WebAssembly.
export function canRun() {
  if (typeof WebAssembly === 'object') return true;
  showLoadError('Dieser Browser kann Spiegelung nicht ausführen: Ihm fehlt WebAssembly. '
                + 'Bitte einen aktuellen Browser verwenden.');
  return false;
}

export function showLoadError(text) {
  document.body.prepend(Object.assign(document.createElement('p'), { className: 'load-error', textContent: text }));
}

// After the page has loaded, so that the worker's own downloads wait for the page's.
export function keepForOffline() {
  if (!('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol)) return;
  const register = () => navigator.serviceWorker.register('sw.js').catch(() => {
    // Without the worker the page still works, only not offline.
  });
  if (document.readyState === 'complete') register();
  else window.addEventListener('load', register, { once: true });
}
