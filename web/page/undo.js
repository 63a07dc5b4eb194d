// "Rückgängig" and "Wiederholen": the menu "Bearbeiten", Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y, and
// two buttons for fingers beside the view's. The history is the core's (in a task, the task's
// markers): it says what it took back and the page shows that. In a text field the keys stay
// the field's own.
const $ = (id) => document.getElementById(id);

// A field that takes typing has a text selection; check boxes, radio buttons and the step
// slider have none.
const isTextField = (element) =>
  (element instanceof HTMLInputElement || element instanceof HTMLTextAreaElement) && element.selectionStart !== null;

export class UndoCommands {
  constructor(main) {
    this.main = main;
    this.items = { undo: $('Rueckgaengig1'), redo: $('Wiederholen1') };
    // Beside the view's buttons, and on a phone beside "Zeichnen".
    this.buttons = [...document.querySelectorAll('button.undo[data-undo]')];
    main.menus.ownKeysOf('Rueckgaengig1', 'Wiederholen1');
    main.menus.bind('Rueckgaengig1', () => this.step('undo'));
    main.menus.bind('Wiederholen1', () => this.step('redo'));
    for (const button of this.buttons) {
      button.addEventListener('click', () => this.step(button.dataset.undo));
    }
    document.addEventListener('keydown', (event) => this.key(event));
    this.update();
  }

  key(event) {
    if (!(event.ctrlKey || event.metaKey) || event.altKey) return;
    const key = event.key.toLowerCase();
    let which = null;
    if (key === 'z') which = event.shiftKey ? 'redo' : 'undo';
    else if (key === 'y' && !event.shiftKey) which = 'redo';
    if (!which || isTextField(event.target)) return;
    // A modal box or dialog has the page's input; what it covers does not change.
    if (document.querySelector('dialog[open]')) return;
    event.preventDefault();
    this.main.menus.close();  // as a click on the item would
    this.step(which);
  }

  step(which) {
    const m = this.main;
    const { program } = m;
    // Not in the middle of a drag: its press holds the state it started from.
    if (m.figureDrag?.drag || (m.exercise && m.exercise.dragging !== null)) return;
    if (!(which === 'undo' ? program.canUndo() : program.canRedo())) return;
    const undone = which === 'undo' ? program.undo() : program.redo();
    if (undone === 'szene') m.showProgramScene();
    else if (undone === 'marken') m.exercise.markersUndone();
    this.update();
  }

  // The commands are open where the core has something to take back or bring again.
  update() {
    const { program } = this.main;
    const can = { undo: program.canUndo(), redo: program.canRedo() };
    for (const [which, item] of Object.entries(this.items)) item.setAttribute('aria-disabled', String(!can[which]));
    for (const button of this.buttons) button.disabled = !can[button.dataset.undo];
  }
}
