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

// After the page has loaded, so that the worker's own downloads wait for the page's. In a frame
// of another site the browser may refuse it, even the look at navigator.serviceWorker: the page
// still works there, only not offline.
export function keepForOffline() {
  const register = () => {
    try {
      navigator.serviceWorker.register('sw.js').catch(() => {});
    } catch {
      // Refused at once.
    }
  };
  try {
    if (!('serviceWorker' in navigator) || !navigator.serviceWorker || !/^https?:$/.test(location.protocol)) return;
  } catch {
    return;
  }
  if (document.readyState === 'complete') register();
  else window.addEventListener('load', register, { once: true });
}
