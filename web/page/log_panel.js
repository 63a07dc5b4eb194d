// The log panel: an editable view of the core's log, like the desktop's log window. What the
// user types becomes part of the log (the core refuses text beyond the log's capacity); copy,
// save and print act on the whole log.
import { list } from './core_values.js';
import { download } from './download.js';

export class LogPanel {
  constructor(main) {
    this.program = main.program;
    this.messages = main.messages;
    this.panel = document.getElementById('Form2');
    this.view = document.getElementById('reLog');
    this.accepted = '';

    document.getElementById('logClose').addEventListener('click', () => this.hide());
    document.getElementById('logCopy').addEventListener('click', () => this.copy());
    document.getElementById('logSave').addEventListener('click', () => this.save());
    document.getElementById('logPrint').addEventListener('click', () => this.print());
    document.getElementById('logClear').addEventListener('click', () => this.clear());
    this.marks = document.getElementById('logMarks');
    this.notice = Object.assign(document.createElement('p'), {
      id: 'logFull', className: 'log-notice', hidden: true,
      textContent: 'Das Log ist voll; neue Zeilen werden nicht mehr angefügt. „Löschen“ hier oder „Log löschen“ im Menü „Fenster“ leert es.',
    });
    this.notice.setAttribute('role', 'status');
    this.panel.querySelector('.log-title').after(this.notice);
    this.view.addEventListener('input', () => {
      this.markLines(-1, 0);
      this.takeEdit();
    });
    this.view.addEventListener('scroll', () => { this.marks.scrollTop = this.view.scrollTop; });
    // Escape closes the panel, as it closes the desktop's log window; the picture takes the keys.
    this.panel.addEventListener('keydown', (event) => {
      if (event.key !== 'Escape' || event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
      event.preventDefault();
      this.hide();
      document.getElementById('bild').focus({ preventScroll: true });
    });
    window.addEventListener('beforeprint', () => this.fillPrintLines());
    this.refresh();  // the runs before the panel was set up
  }

  show() {
    this.panel.hidden = false;
    if (this.marked) this.markLines(this.marked.first, this.marked.count);
    this.panel.scrollIntoView({ block: 'nearest' });
    this.view.focus();
  }

  hide() {
    this.panel.hidden = true;
  }

  lines() {
    return list(this.program.logLines());
  }

  // Shows the core's log; after a run the view follows its end.
  refresh() {
    const text = this.lines().join('\n');
    if (text === this.view.value) return;
    this.markLines(-1, 0);
    this.view.value = text;
    this.accepted = text;
    this.view.scrollTop = this.view.scrollHeight;
  }

  // Marks lines first to first + count - 1 (a step's lines) behind the text and scrolls them
  // into view; first -1 takes the mark away. The text stays the user's to edit and select.
  markLines(first, count) {
    this.marked = { first, count };
    if (this.panel.hidden && first >= 0) return;  // marked when the panel is shown
    if (first < 0 || count <= 0) {
      this.marks.replaceChildren();
      this.view.classList.remove('marked');
      return;
    }
    const lines = this.view.value.split('\n');
    const mark = document.createElement('mark');
    mark.textContent = lines.slice(first, first + count).join('\n');
    // The whole text, so that the marks scroll as far as the text does.
    const before = lines.slice(0, first).map((line) => `${line}\n`).join('');
    const after = lines.slice(first + count).map((line) => `\n${line}`).join('');
    this.marks.replaceChildren(document.createTextNode(before), mark, document.createTextNode(after));
    this.marks.style.width = `${this.view.clientWidth}px`;
    this.view.classList.add('marked');
    const top = mark.offsetTop, bottom = top + mark.offsetHeight;
    const shown = this.view.clientHeight;
    if (top < this.view.scrollTop || bottom > this.view.scrollTop + shown) {
      this.view.scrollTop = Math.max(0, top - Math.max(0, (shown - (bottom - top)) / 3));
    }
    this.marks.scrollTop = this.view.scrollTop;
  }

  // The marked lines' text, empty when none are marked.
  markedText() {
    const mark = this.marks.querySelector('mark');
    return mark ? mark.textContent : '';
  }

  // A run that filled the log: the first is told by the message box, the ones after it only by
  // the notice, so that the box does not stop every further run and drag. The notice stays
  // until the log is emptied or a run fits again. Returns whether the box tells it.
  afterRun(logFull) {
    const told = !this.notice.hidden;
    this.notice.hidden = !logFull;
    return !(logFull && told);
  }

  // An edit that would overfill the log is undone; the desktop only beeps, the panel flashes.
  takeEdit() {
    const result = this.program.setLogText(this.view.value);
    if (result.ok) {
      this.accepted = this.view.value;
      if (this.accepted === '') this.notice.hidden = true;
      return;
    }
    const caret = Math.min(this.view.selectionStart, this.accepted.length);
    this.view.value = this.accepted;
    this.view.setSelectionRange(caret, caret);
    this.view.classList.add('refused');
    setTimeout(() => this.view.classList.remove('refused'), 300);
  }

  clear() {
    this.program.clearLog();
    this.notice.hidden = true;
    this.refresh();
  }

  text() {
    return this.lines().map((line) => `${line}\n`).join('');
  }

  async copy() {
    const text = this.text();
    try {
      await navigator.clipboard.writeText(text);
    } catch {
      // Without the clipboard interface (older browsers, some file:// pages) copy a selection.
      const area = document.createElement('textarea');
      area.value = text;
      document.body.append(area);
      area.select();
      const done = document.execCommand('copy');
      area.remove();
      if (!done) await this.messages.show('Das Log konnte nicht kopiert werden.');
    }
  }

  save() {
    download(new Blob([this.text()], { type: 'text/plain;charset=utf-8' }), 'spiegelung-log.txt');
  }

  // One element per log line, so the print style sheet gives one printed line per log line.
  fillPrintLines() {
    const target = document.getElementById('printLog');
    target.replaceChildren(...this.lines().map((line) => {
      const div = document.createElement('div');
      div.textContent = line;
      return div;
    }));
  }

  // The browser's print; the print style sheet shows only the log lines.
  print() {
    this.fillPrintLines();
    window.print();
  }
}
