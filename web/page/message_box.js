// The message box: shows a text and resolves when the user has closed it. Messages that arrive
// while one is open wait their turn. On closing, the focus goes to `focusAfter` (a field that
// failed) or back to where it was, in the same task as the box closes, so no other element
// holds it in between (a screen reader announces every focus change).
export class MessageBox {
  constructor() {
    this.box = document.getElementById('messageBox');
    this.text = document.getElementById('messageText');
    this.hint = document.getElementById('messageHint');  // a line below the message
    this.ok = document.getElementById('messageOk');
    this.queue = Promise.resolve();
    this.current = null;  // the open message's focus target and resolver
    this.ok.addEventListener('click', () => this.close());
    this.box.addEventListener('cancel', (event) => {
      event.preventDefault();  // Escape closes through the same road as OK
      this.close();
    });
  }

  show(text, focusAfter = null, hint = '') {
    this.queue = this.queue.then(() => new Promise((resolve) => {
      this.text.textContent = text;
      this.hint.textContent = hint;
      this.hint.hidden = !hint;
      this.current = { target: focusAfter || document.activeElement, resolve };
      // A modal dialog hands the focus back on closing to the element that had it before it
      // opened; with none, close() alone decides where the focus goes.
      if (document.activeElement) document.activeElement.blur();
      this.box.showModal();
      this.ok.focus();
    }));
    return this.queue;
  }

  close() {
    if (!this.box.open || !this.current) return;
    const { target, resolve } = this.current;
    this.current = null;
    this.box.close();
    if (target && target.isConnected) target.focus();
    resolve();
  }
}

// Why the browser refused, in German: the engine's own text (English, or the browser's
// language) never reaches a message. Causes the page knows get their sentence, any other a
// general one.
const kReasons = {
  NotAllowedError: 'Der Browser erlaubt es hier nicht.',
  SecurityError: 'Die Sicherheitseinstellungen des Browsers verbieten es auf dieser Seite.',
  QuotaExceededError: 'Der Speicherplatz des Browsers ist erschöpft.',
  NetworkError: 'Die Verbindung zum Netz ist unterbrochen.',
  NotReadableError: 'Die Datei ließ sich nicht lesen; vielleicht wurde sie inzwischen geändert oder entfernt.',
  NotFoundError: 'Die Datei wurde nicht gefunden.',
};

export function failureReason(error) {
  return Object.hasOwn(kReasons, error?.name) ? kReasons[error.name]
    : 'Der Browser hat den Vorgang aus einem unbekannten Grund abgebrochen.';
}
