// The figure under any pointer (mouse, pen, finger) and the keys: dragging the point, the eye,
// the vertex and the second mirror's far end, panning by dragging the empty picture, zooming
// by wheel and pinch about the pointer and the fingers. Every move redraws the picture without
// the log; the release makes one ordinary run. Which handle is grabbed, what a drag sets and
// where a zoom keeps its point is the core's (beginDrag, moveDrag, zoomAbout); this file only
// follows the pointers.

const kWheelNotch = 100;  // the pixels a browser scrolls for one notch of a common wheel
const kPinchStep = 1.2;   // finger distance per zoom step, the zoom buttons' factor
// The navigation steps of the buttons bUp, bDown, bLeft, bRight, bZoomIn, bZoomOut.
const kKeySteps = {
  ArrowUp: 'oben', ArrowDown: 'unten', ArrowLeft: 'links', ArrowRight: 'rechts', '+': 'vergroessern', '-': 'verkleinern',
};

export class FigureDrag {
  constructor(main) {
    this.main = main;
    this.program = main.program;
    this.canvas = main.picture.canvas;
    this.pointers = new Map();  // pointer id: its picture position
    this.drag = null;           // { id, handle, changed }
    this.pinch = null;          // { reference, middle }: finger distance at the last zoom step
    this.wheelRest = 0;

    const c = this.canvas;
    c.addEventListener('pointerdown', (event) => this.down(event));
    c.addEventListener('pointermove', (event) => this.move(event));
    c.addEventListener('pointerup', (event) => this.up(event));
    c.addEventListener('pointercancel', (event) => this.up(event));
    c.addEventListener('pointerleave', (event) => {
      if (!this.drag && event.pointerType === 'mouse') c.style.cursor = '';
    });
    c.addEventListener('wheel', (event) => this.wheel(event), { passive: false });
    c.addEventListener('keydown', (event) => this.key(event));
    c.addEventListener('contextmenu', (event) => event.preventDefault());
  }

  // The pointer's picture pixel (whole CSS pixels, as the desktop's mouse positions).
  at(event) {
    const box = this.canvas.getBoundingClientRect();
    return { x: Math.floor(event.clientX - box.left), y: Math.floor(event.clientY - box.top) };
  }

  down(event) {
    if (this.main.exercise?.running) return;  // the exercise takes the pointer
    // The left button (or a finger, a pen) grabs; the middle button pans; others do nothing.
    if (event.button !== 0 && event.button !== 1) return;
    event.preventDefault();  // no text selection, no auto-scroll; the focus is set here
    this.canvas.focus({ preventScroll: true });
    const pos = this.at(event);
    this.pointers.set(event.pointerId, pos);
    if (this.pointers.size === 2 && event.pointerType === 'touch') {
      if (this.drag && this.drag.handle !== 'none') return;  // the finger on a handle keeps it
      if (this.drag) this.finish();  // a pan becomes a pinch: the pan's run first
      const [a, b] = [...this.pointers.values()];
      // The zoom keeps the point between the fingers where they began: fingers never move
      // quite alike, and a centre that wandered with them would shift the figure sideways.
      this.pinch = {
        reference: Math.hypot(a.x - b.x, a.y - b.y),
        middle: { x: Math.floor((a.x + b.x) / 2), y: Math.floor((a.y + b.y) / 2) },
      };
      return;
    }
    if (this.pointers.size !== 1 || this.drag) return;
    this.canvas.setPointerCapture(event.pointerId);
    const grabs = event.button === 0 && this.main.showsFigure;
    const handle = this.program.beginDrag(pos.x, pos.y, event.pointerType, grabs, this.main.controls());
    this.drag = { id: event.pointerId, handle, changed: false };
    this.moved = false;
    this.canvas.style.cursor = 'grabbing';
  }

  move(event) {
    const pos = this.at(event);
    if (!this.pointers.has(event.pointerId)) {
      if (!this.drag && this.main.exercise?.running) return;
      if (!this.drag && event.pointerType === 'mouse') this.showCursor(pos);
      return;
    }
    this.pointers.set(event.pointerId, pos);
    if (this.pinch) {
      this.pinchMove();
      return;
    }
    if (!this.drag || event.pointerId !== this.drag.id) return;
    const step = this.program.moveDrag(pos.x, pos.y, event.shiftKey);
    if (!step.changed) return;
    const main = this.main;
    if (this.drag.handle === 'mirrorEnd') {
      main.eWinkel.value = step.winkel;
    } else if (this.drag.handle === 'none') {
      main.showStatus([0, 1]);
    } else {
      main.options.showValues();  // the options dialog's fields follow
    }
    this.drag.changed = true;
    // The program's run value, which the move just set: the fields only show it.
    main.showLive(this.program.drawOwnLive());
  }

  up(event) {
    if (!this.pointers.delete(event.pointerId)) return;
    if (this.pinch && this.pointers.size < 2) this.pinch = null;
    if (this.drag && event.pointerId === this.drag.id) {
      this.finish();
      if (event.pointerType === 'mouse') this.showCursor(this.at(event));
    }
  }

  // One ordinary run for the whole drag, of the program's run value, with the log and the one
  // message if it fails.
  finish() {
    const { changed } = this.drag;
    this.moved = changed;  // the click that ends a drag picks no step
    this.drag = null;
    this.program.endDrag();
    this.canvas.style.cursor = '';
    if (changed) this.main.draw(this.program.controls());
  }

  // One zoom step per 1.2 times the fingers' distance, as a click on the zoom buttons, about
  // the fingers' midpoint: what lies between them stays there.
  pinchMove() {
    const [a, b] = [...this.pointers.values()];
    const distance = Math.hypot(a.x - b.x, a.y - b.y);
    while (this.pinch && distance >= this.pinch.reference * kPinchStep) {
      this.pinch.reference *= kPinchStep;
      if (!this.main.zoomAt('vergroessern', this.pinch.middle)) this.pinch = null;
    }
    while (this.pinch && distance <= this.pinch.reference / kPinchStep) {
      this.pinch.reference /= kPinchStep;
      if (!this.main.zoomAt('verkleinern', this.pinch.middle)) this.pinch = null;
    }
  }

  // Each notch is one zoom step, about the pointer; finer wheels and touch pads add up to
  // notches.
  wheel(event) {
    event.preventDefault();
    if (this.main.exercise?.running) return;  // the view stays the task's
    if (this.drag || this.pinch) return;
    const perNotch = [kWheelNotch, 3, 1][event.deltaMode] || kWheelNotch;  // pixels, lines, pages
    const at = this.at(event);
    this.wheelRest -= event.deltaY / perNotch;
    while (this.wheelRest >= 1) {
      this.wheelRest -= 1;
      if (!this.main.zoomAt('vergroessern', at)) this.wheelRest = 0;
    }
    while (this.wheelRest <= -1) {
      this.wheelRest += 1;
      if (!this.main.zoomAt('verkleinern', at)) this.wheelRest = 0;
    }
  }

  // Arrow keys pan, + and − zoom, as the navigation buttons do; 0 fits the figure, as the
  // menu's Ctrl+0 does anywhere on the page.
  key(event) {
    if (this.main.exercise?.running) return;
    if (event.altKey || event.ctrlKey || event.metaKey) return;
    if (event.key === '0' && !this.drag) {
      event.preventDefault();
      this.main.fitFigure();
      return;
    }
    const step = kKeySteps[event.key === '−' ? '-' : event.key];
    if (step === undefined) return;
    event.preventDefault();
    if (!this.drag) this.main.navigate(step);  // during a drag the pointer alone moves it
  }

  // The cursor shows what a press would grab.
  showCursor(pos) {
    const grabs = this.main.showsFigure && this.program.handleAt(pos.x, pos.y) !== 'none';
    this.canvas.style.cursor = grabs ? 'grab' : '';
  }
}
