// The options dialog and the colour choice: <dialog> elements shown modally, so the rest of
// the page is inert while one is open.
import { list } from './core_values.js';

// The options dialog: eight fields whose texts persist between openings. Every way out (OK,
// Enter, the close box) validates; Escape does nothing.
export class OptionsDialog {
  constructor(main) {
    this.program = main.program;
    this.messages = main.messages;
    this.box = document.getElementById('dlgOpt');
    this.fields = ['eScheitelX', 'eScheitelY', 'eLaenge', 'eBreite', 'eAugeX', 'eAugeY',
                   'ePunktX', 'ePunktY'].map((id) => document.getElementById(id));
    this.showValues();
    this.lastFocus = document.getElementById('eLaenge');
    this.onClosed = () => {};

    document.getElementById('OKBtn').addEventListener('click', () => this.tryClose());
    this.box.querySelector('.close-box').addEventListener('click', () => this.tryClose());
    this.box.addEventListener('keydown', (event) => {
      if (event.key === 'Escape') event.preventDefault();
      if (event.key === 'Enter' && !event.isComposing) {
        event.preventDefault();
        this.tryClose();
      }
    });
    this.box.addEventListener('cancel', (event) => event.preventDefault());
    this.box.addEventListener('focusin', (event) => { this.lastFocus = event.target; });
  }

  // The fields show the core's values (after a file or a drag changed them).
  showValues() {
    const texts = list(this.program.optionTexts());
    this.fields.forEach((field, i) => { field.value = texts[i]; });
  }

  texts() {
    return this.fields.map((f) => f.value);
  }

  open() {
    for (const e of this.box.querySelectorAll('[autofocus]')) e.removeAttribute('autofocus');
    this.lastFocus.setAttribute('autofocus', '');
    this.box.showModal();
    this.lastFocus.focus();
  }

  async tryClose() {
    const result = this.program.acceptOptions(this.texts());
    if (result.ok) {
      this.box.close();
      this.onClosed();
      return;
    }
    const field = this.fields[result.field];
    await this.messages.show(result.message, field, field ? this.program.separatorHint(field.value) : '');
  }
}

// The colour choice: the 16 path colours; OK takes the changes, Abbrechen drops them. Either
// way a construction run follows.
export class ColorDialog {
  constructor(main) {
    this.program = main.program;
    this.box = document.getElementById('ColorDialog');
    this.grid = document.getElementById('paletteGrid');
    this.onClosed = () => {};
    document.getElementById('colorOk').addEventListener('click', () => this.finish(true));
    document.getElementById('colorCancel').addEventListener('click', () => this.finish(false));
    this.box.querySelector('.close-box').addEventListener('click', () => this.finish(false));
    this.box.addEventListener('cancel', (event) => {
      event.preventDefault();
      this.finish(false);
    });
  }

  open() {
    this.grid.replaceChildren();
    this.program.paletteSwatches().forEach((swatch, i) => {
      const input = document.createElement('input');
      input.type = 'color';
      input.value = swatch.color;
      input.dataset.original = input.value;
      input.title = swatch.name;
      input.setAttribute('aria-label', `Farbe ${i + 1}`);
      this.grid.append(input);
    });
    this.box.showModal();
    document.getElementById('colorOk').focus();
  }

  finish(accept) {
    if (!this.box.open) return;
    if (accept) {
      [...this.grid.children].forEach((input, i) => {
        if (input.value === input.dataset.original) return;
        const v = parseInt(input.value.slice(1), 16);
        this.program.setPaletteColor(i, (v >> 16) & 255, (v >> 8) & 255, v & 255);
      });
    }
    this.box.close();
    this.onClosed();
  }
}

// "Arbeitsblatt": a title and what goes under the figure. OK asks the core whether the page can
// print the title: a refused one gets the core's message, and the dialog stays open with the
// title in focus. Escape and "Abbrechen" close it; the focus goes back to where it was.
export class WorksheetDialog {
  constructor(main) {
    this.main = main;
    this.box = document.getElementById('dlgArbeitsblatt');
    this.title = document.getElementById('eTitel');
    this.steps = document.getElementById('rSchritte');
    this.title.value = main.program.defaultWorksheetTitle();
    this.onAccepted = () => {};
    this.before = null;
    document.getElementById('arbeitsblattOk').addEventListener('click', () => this.tryAccept());
    document.getElementById('arbeitsblattAbbrechen').addEventListener('click', () => this.close());
    this.box.querySelector('.close-box').addEventListener('click', () => this.close());
    this.box.addEventListener('cancel', (event) => {
      event.preventDefault();
      this.close();
    });
    this.box.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' && !event.isComposing && event.target.tagName === 'INPUT') {
        event.preventDefault();
        this.tryAccept();
      }
    });
  }

  // `onAccepted` gets the title and whether the steps are listed.
  open(onAccepted) {
    this.onAccepted = onAccepted;
    this.before = document.activeElement;
    this.box.showModal();
    this.title.focus();
    this.title.select();
  }

  close() {
    if (!this.box.open) return;
    this.box.close();
    if (this.before && this.before.isConnected && this.before !== document.body) this.before.focus();
  }

  async tryAccept() {
    const problem = this.main.program.titleProblem(this.title.value);
    if (problem) {
      await this.main.messages.show(problem, this.title);
      return;
    }
    const request = { title: this.title.value, steps: this.steps.checked };
    this.close();
    this.onAccepted(request);
  }
}
