'use strict';

// In-page modal dialogs: the message box, the options dialog and the colour choice. They are
// <dialog> elements shown modally, so the rest of the page is inert while one is open.

// Shows text in the message box; resolves when the user has closed it. Messages that arrive
// while one is open wait their turn. On closing, the focus goes to `focusAfter` (a field that
// failed) or back to where it was, in the same task as the box closes, so no other element
// holds it in between (a screen reader announces every focus change).
const MessageBox = {
  queue: Promise.resolve(),
  current: null,  // the open message's focus target and resolver

  show(text, focusAfter = null, hint = '') {
    this.queue = this.queue.then(() => new Promise((resolve) => {
      document.getElementById('messageText').textContent = text;
      const hintLine = document.getElementById('messageHint');  // a line below the message
      hintLine.textContent = hint;
      hintLine.hidden = !hint;
      this.current = { target: focusAfter || document.activeElement, resolve };
      // A modal dialog hands the focus back on closing to the element that had it before it
      // opened; with none, close() alone decides where the focus goes.
      if (document.activeElement) document.activeElement.blur();
      document.getElementById('messageBox').showModal();
      document.getElementById('messageOk').focus();
    }));
    return this.queue;
  },

  close() {
    const box = document.getElementById('messageBox');
    if (!box.open || !this.current) return;
    const { target, resolve } = this.current;
    this.current = null;
    box.close();
    if (target && target.isConnected) target.focus();
    resolve();
  },
};

document.getElementById('messageOk').addEventListener('click', () => MessageBox.close());
document.getElementById('messageBox').addEventListener('cancel', (event) => {
  event.preventDefault();  // Escape closes through the same road as OK
  MessageBox.close();
});

// The options dialog: eight fields whose texts persist between openings. Every way out (OK,
// Enter, the close box) validates; Escape does nothing.
class OptionsDialog {
  constructor(program) {
    this.program = program;
    this.box = document.getElementById('dlgOpt');
    this.fields = ['eScheitelX', 'eScheitelY', 'eLaenge', 'eBreite', 'eAugeX', 'eAugeY',
                   'ePunktX', 'ePunktY'].map((id) => document.getElementById(id));
    const texts = list(program.optionTexts());
    this.fields.forEach((field, i) => { field.value = texts[i]; });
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

  open() {
    for (const e of this.box.querySelectorAll('[autofocus]')) e.removeAttribute('autofocus');
    this.lastFocus.setAttribute('autofocus', '');
    this.box.showModal();
    this.lastFocus.focus();
  }

  async tryClose() {
    const result = this.program.acceptOptions(this.fields.map((f) => f.value));
    if (result.ok) {
      this.box.close();
      this.onClosed();
      return;
    }
    const field = this.fields[result.field];
    await MessageBox.show(result.message, field, field ? this.program.separatorHint(field.value) : '');
  }
}

// The colour choice: the 16 path colours; OK takes the changes, Abbrechen drops them. Either
// way a construction run follows.
class ColorDialog {
  constructor(program) {
    this.program = program;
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

// A list from the core: a plain array, or a bound vector.
function list(value) {
  if (Array.isArray(value)) return value;
  const items = [];
  for (let i = 0; i < value.size(); i++) items.push(value.get(i));
  if (value.delete) value.delete();
  return items;
}
