'use strict';

// Before anything else: a clear word where this browser cannot run the program, and the
// service worker that keeps the page for use without network (only over http(s): opened as
// a local file the page works without it).
if (typeof WebAssembly !== 'object') {
  document.addEventListener('DOMContentLoaded', () => {
    document.body.prepend(Object.assign(document.createElement('p'), {
      className: 'load-error',
      textContent: 'Dieser Browser kann Spiegelung nicht ausführen: Ihm fehlt WebAssembly. '
        + 'Bitte einen aktuellen Browser verwenden.',
    }));
  });
}
if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js').catch(() => {
      // Without the worker the page still works, only not offline.
    });
  });
}
