// The exercise "Aufgabe" (menu "Extras"): the learner predicts where the images lie, then
// checks. Every rule is the core's session (the binding's Exercise); this file forwards the
// pointer and the keys, shows the texts it returns, and gives the page back as it was.
import { list } from './core_values.js';
import { ExerciseBar } from './exercise_bar.js';

// The menu items a task leaves offered are the core's table's (menus.js marks them); the
// others would draw, open or show the program's scene.
const lockedItems = () => document.querySelectorAll('#MainMenu1 [role^="menuitem"]:not([data-in-task])');
const kArrows = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };

// A whole number 1 to 99999, different from `current`; small, so that a teacher can read it out.
function randomSeed(current) {
  const word = new Uint32Array(1);
  for (;;) {
    crypto.getRandomValues(word);
    const seed = 1 + (word[0] % 99999);
    if (seed !== current) return seed;
  }
}

export class Exercise {
  constructor(main, core) {
    this.main = main;
    this.core = new core.Exercise(main.program);  // the program's own session: its guards see the task
    this.texts = core;  // the bar's texts, the count it takes and the task an address fixes
    this.canvas = main.picture.canvas;
    this.item = document.getElementById('Aufgabe1');
    this.itemLabel = [...this.item.childNodes].map((node) => node.cloneNode(true));  // the table's
    this.running = false;
    this.chosen = -1;
    this.dragging = null;  // the pointer id that drags the chosen marker
    this.bar = new ExerciseBar(this);

    this.canvas.addEventListener('pointerdown', (event) => this.down(event));
    this.canvas.addEventListener('pointermove', (event) => this.move(event));
    this.canvas.addEventListener('pointerup', (event) => this.up(event));
    this.canvas.addEventListener('pointercancel', (event) => this.up(event));
    this.canvas.addEventListener('keydown', (event) => this.key(event));
    // Escape ends the exercise, unless it closes a menu or a dialog first.
    document.addEventListener('keydown', (event) => {
      if (!this.running || event.key !== 'Escape' || event.altKey || event.ctrlKey || event.metaKey) return;
      if (document.querySelector('.menu.open, dialog[open]')) return;
      event.preventDefault();
      this.end();
    }, true);
    // Locked menu items do nothing while a task runs.
    document.getElementById('MainMenu1').addEventListener('click', (event) => {
      if (this.running && event.target.closest('[aria-disabled="true"]')) event.stopImmediatePropagation();
    }, true);
  }

  toggle() {
    if (this.running) this.end();
    else this.begin();
  }

  begin() {
    const m = this.main;
    const stepBarOpen = m.stepBar.isOpen();
    if (stepBarOpen) m.stepBar.act(() => m.program.stepAction('stop'));
    this.saved = {
      picture: m.picture.shown,
      size: [m.picture.width, m.picture.height],
      label: this.canvas.getAttribute('aria-label'),
      count: { text: m.imageCount.textContent, hidden: m.imageCount.hidden },
      logHidden: m.log.panel.hidden,
      stepBarOpen,
      // "Rückgängig" and "Wiederholen" stay: in a task they take back the markers.
      nav: [...document.querySelectorAll('#Panel1 button:not(.undo)')].map((b) => [b, b.disabled]),
      focus: document.activeElement,
    };
    this.running = true;
    m.log.panel.hidden = true;
    m.stepBar.bar.hidden = true;
    m.imageCount.hidden = true;
    for (const [button] of this.saved.nav) button.disabled = true;
    for (const item of lockedItems()) item.setAttribute('aria-disabled', 'true');
    document.getElementById('Panel2').inert = true;
    document.getElementById('Form1').classList.add('exercising');
    this.item.replaceChildren(...this.itemLabel.map((node) => node.cloneNode(true)), ' beenden');
    this.bar.show();
    // The page's address may fix the task (`?aufgabe=SEED&art=alle`, or after `#`).
    const fixed = this.texts.taskFromAddress(location.search, location.hash);
    if (fixed.kind !== null) this.bar.chooseKind(fixed.kind);
    this.start(this.bar.kind(), fixed.seed ?? randomSeed(0));
    this.canvas.focus({ preventScroll: true });
  }

  // Scene, controls, view, picture, log and step bar as they were before the task.
  end() {
    if (!this.running) return;
    const m = this.main, s = this.saved;
    this.running = false;
    this.core.end();
    this.dragging = null;
    this.chosen = -1;
    this.bar.hide();
    document.getElementById('Form1').classList.remove('exercising');
    document.getElementById('Panel2').inert = false;
    for (const item of lockedItems()) item.removeAttribute('aria-disabled');
    for (const [button, disabled] of s.nav) button.disabled = disabled;
    this.item.replaceChildren(...this.itemLabel.map((node) => node.cloneNode(true)));
    m.log.panel.hidden = s.logHidden;
    m.stepBar.bar.hidden = !s.stepBarOpen;
    if (s.size[0] === m.picture.width && s.size[1] === m.picture.height) {
      ({ pen: m.picture.pen, brush: m.picture.brush } = s.picture.start);
      m.picture.replay(s.picture.operations);
      m.imageCount.textContent = s.count.text;
      m.imageCount.hidden = s.count.hidden;
    } else {
      m.layout.redrawFigure();  // the picture's size changed meanwhile
    }
    this.canvas.setAttribute('aria-label', s.label);
    m.undo?.update();  // the program's history again, not the task's
    if (s.focus && s.focus.isConnected && s.focus !== document.body) s.focus.focus({ preventScroll: true });
    else this.canvas.focus({ preventScroll: true });
  }

  // A task of `kind` ('bild', 'alle', 'anzahl') from `seed`; the markers go.
  start(kind, seed) {
    const message = this.core.start(kind, seed);
    if (message) {
      this.bar.showFeedback(message);
      return;
    }
    this.chosen = -1;
    this.dragging = null;
    this.bar.showTask(this.core);
    this.canvas.setAttribute('aria-label', this.core.question());
    this.redraw();
  }

  newTask() {
    this.start(this.bar.kind(), randomSeed(this.core.seed()));
  }

  check() {
    let count = null;
    if (this.bar.kind() === 'anzahl') {
      const read = this.texts.readTaskCount(this.bar.countField.value);
      if (read.count === null) {
        this.bar.showFeedback(read.message);
        return;
      }
      count = read.count;
    }
    const result = this.core.check(count);
    if (!result) return;
    this.chosen = -1;
    this.dragging = null;
    this.bar.showCheck(result, this.core.solved());
    this.canvas.setAttribute('aria-label', `${this.core.question()} ${result.summary}`);
    this.redraw();
  }

  // The chosen marker taken away (the bar's button, Delete, Backspace).
  removeChosen() {
    if (this.chosen >= 0 && this.core.remove(this.chosen)) {
      this.chosen = -1;
      this.dragging = null;
      this.redraw();
    }
  }

  // Every change of the chosen marker or the check ends here.
  redraw() {
    const picture = this.main.picture;
    this.core.setPictureSize(picture.width, picture.height);
    picture.replay(list(this.core.picture(this.chosen)));
    this.bar.showRemovable(this.chosen >= 0 && !this.core.checked());
    this.main.undo?.update();
  }

  // "Rückgängig" or "Wiederholen" took back a marker action: no marker stays chosen.
  markersUndone() {
    this.chosen = -1;
    this.dragging = null;
    this.redraw();
  }

  at(event) {
    const box = this.canvas.getBoundingClientRect();
    return { x: Math.floor(event.clientX - box.left), y: Math.floor(event.clientY - box.top) };
  }

  // The left button or a finger places or takes a marker; the right button removes one.
  down(event) {
    if (!this.running) return;
    event.preventDefault();
    this.canvas.focus({ preventScroll: true });
    if (this.dragging !== null) return;
    const { x, y } = this.at(event);
    if (event.button === 2) {
      const at = this.core.markerAt(x, y);
      if (at !== null && this.core.remove(at)) {
        this.chosen = -1;
        this.redraw();
      }
      return;
    }
    if (event.button !== 0) return;
    const i = this.core.press(x, y);
    if (i === null) return;
    this.chosen = i;
    this.dragging = event.pointerId;
    this.canvas.setPointerCapture(event.pointerId);
    this.redraw();
  }

  move(event) {
    if (!this.running || event.pointerId !== this.dragging) return;
    const { x, y } = this.at(event);
    if (this.core.moveTo(this.chosen, x, y)) this.redraw();
  }

  up(event) {
    if (event.pointerId === this.dragging) this.dragging = null;
  }

  // Enter places a marker in the middle, the arrows move the chosen one (Shift: 10 pixels), Tab
  // and Shift+Tab choose the next and the previous, Delete and Backspace remove it. The view
  // keeps the task's: + − 0 do nothing here.
  key(event) {
    if (!this.running || event.altKey || event.ctrlKey || event.metaKey) return;
    const n = this.core.markerCount();
    const arrow = kArrows[event.key];
    if (arrow) {
      const step = event.shiftKey ? 10 : 1;
      if (this.chosen >= 0 && this.core.moveBy(this.chosen, arrow[0] * step, arrow[1] * step)) this.redraw();
    } else if (event.key === 'Enter') {
      const i = this.core.press(Math.floor(this.main.picture.width / 2), Math.floor(this.main.picture.height / 2));
      if (i !== null) {
        this.chosen = i;
        this.redraw();
      }
    } else if (event.key === 'Delete' || event.key === 'Backspace') {
      this.removeChosen();
    } else if (event.key === 'Tab') {
      const back = event.shiftKey;
      const last = back ? 0 : n - 1;
      // Past the last marker the focus leaves the picture, as Tab does elsewhere.
      if (this.core.checked() || n === 0 || this.chosen === last) {
        if (this.chosen >= 0) {
          this.chosen = -1;
          this.redraw();
        }
        return;
      }
      this.chosen = this.chosen < 0 ? (back ? n - 1 : 0) : this.chosen + (back ? -1 : 1);
      this.redraw();
    } else if (!['+', '-', '−', '0'].includes(event.key)) {
      return;
    }
    event.preventDefault();
    event.stopImmediatePropagation();
  }
}
