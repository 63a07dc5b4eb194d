// The menu "Hilfe": "Kurzanleitung" and "Über Spiegelung", the desktop program's texts
// (data/help/, bundled as text), each in a dialog that Escape, its close box and its button close.
import guide from '../../data/help/kurzanleitung.html';
import about from '../../data/help/ueber.html';

/* global SPIEGEL_VERSION, SPIEGEL_SOURCE_TEXT -- set when the page is bundled */

const escape = (text) => text.replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c]);

export class HelpDialogs {
  constructor() {
    this.texts = {
      dlgHilfe: guide,
      dlgUeber: about.replace('{version}', escape(SPIEGEL_VERSION)).replace('{quelle}', escape(SPIEGEL_SOURCE_TEXT)),
    };
    for (const id of Object.keys(this.texts)) {
      const dialog = document.getElementById(id);
      for (const button of dialog.querySelectorAll('.close-box, .push')) {
        button.addEventListener('click', () => dialog.close());
      }
    }
  }

  open(id) {
    const dialog = document.getElementById(id);
    const body = dialog.querySelector('.help-body');
    if (!body.firstChild) body.innerHTML = this.texts[id];  // the bundle's own text
    dialog.showModal();
    body.scrollTop = 0;
    dialog.querySelector('.push').focus();
  }
}
