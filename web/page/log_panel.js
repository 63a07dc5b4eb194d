'use strict';

// The log panel: an editable view of the core's log, like the desktop's log window. What the
// user types becomes part of the log (the core refuses text beyond the log's capacity); copy,
// save and print act on the whole log.
class LogPanel {
  constructor(program) {
    this.program = program;
    this.panel = document.getElementById('Form2');
    this.view = document.getElementById('reLog');
    this.accepted = '';

    document.getElementById('logClose').addEventListener('click', () => this.hide());
    document.getElementById('logCopy').addEventListener('click', () => this.copy());
    document.getElementById('logSave').addEventListener('click', () => this.save());
    document.getElementById('logPrint').addEventListener('click', () => this.print());
    document.getElementById('logClear').addEventListener('click', () => this.clear());
    this.view.addEventListener('input', () => this.takeEdit());
    window.addEventListener('beforeprint', () => this.fillPrintLines());
  }

  show() {
    this.panel.hidden = false;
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
    this.view.value = text;
    this.accepted = text;
    this.view.scrollTop = this.view.scrollHeight;
  }

  // An edit that would overfill the log is undone; the desktop only beeps, the panel flashes.
  takeEdit() {
    const result = this.program.setLogText(this.view.value);
    if (result.ok) {
      this.accepted = this.view.value;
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
      if (!done) await MessageBox.show('Das Log konnte nicht kopiert werden.');
    }
  }

  save() {
    const blob = new Blob([this.text()], { type: 'text/plain;charset=utf-8' });
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = 'spiegelung-log.txt';
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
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
