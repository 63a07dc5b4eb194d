// The picture: replays the core's drawing operations onto a canvas whose backing store has the
// screen's pixel ratio, so strokes stay sharp. Coordinates are whole picture pixels; a stroke
// runs through the pixel centres like the desktop's pen, as wide in CSS pixels.
import { kDashDot, replayOperations } from './drawing_ops.js';

export class Picture {
  constructor(canvas) {
    this.canvas = canvas;
    // The size in CSS pixels is the element's own (its width and height attributes); reading
    // the laid-out size here would force a layout before the first figure.
    this.width = canvas.width;
    this.height = canvas.height;
    this.pen = { color: '#000000', dashDot: false, width: 1 };
    this.brush = '#ffffff';  // null: no fill
    this.shown = { operations: [], start: { pen: this.pen, brush: this.brush } };
    this.ratio = 0;  // no backing store yet: the layout's first size makes it (layout.js)
  }

  // The backing store follows devicePixelRatio; what was drawn survives a change of it.
  fitToScreen() {
    const ratio = window.devicePixelRatio || 1;
    const w = Math.round(this.width * ratio), h = Math.round(this.height * ratio);
    if (this.canvas.width === w && this.canvas.height === h && this.ratio === ratio) return;
    const old = this.ratio ? this.copy() : null;
    this.ratio = ratio;
    this.canvas.width = w;
    this.canvas.height = h;
    this.ctx = this.canvas.getContext('2d');
    this.ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    this.ctx.fillStyle = '#ffffff';
    this.ctx.fillRect(0, 0, this.width, this.height);
    if (old) this.ctx.drawImage(old, 0, 0, this.width, this.height);
  }

  // A new size in CSS pixels; the caller draws the figure again. With `keep`, what was drawn
  // stays, stretched to the new size (for a figure the core could not draw again).
  setSize(width, height, keep = false) {
    const old = keep ? this.copy() : null;
    this.width = width;
    this.height = height;
    this.canvas.style.width = `${width}px`;
    this.canvas.style.height = `${height}px`;
    this.ratio = 0;  // nothing to carry over: the figure is drawn again
    this.fitToScreen();
    if (old) this.ctx.drawImage(old, 0, 0, width, height);
  }

  copy() {
    const old = document.createElement('canvas');
    old.width = this.canvas.width;
    old.height = this.canvas.height;
    old.getContext('2d').drawImage(this.canvas, 0, 0);
    return old;
  }

  // Each replay is a whole figure (a run, a live picture or the cleared picture); it is kept
  // with the pen and brush it started with, for the SVG form of the picture.
  replay(operations) {
    const start = { pen: this.pen, brush: this.brush };
    this.shown = { operations, start };
    ({ pen: this.pen, brush: this.brush } = replayOperations(operations, this, start));
  }

  fill(r, { brush }) {
    this.ctx.fillStyle = brush;
    this.ctx.fillRect(r.x, r.y, r.w, r.h);
  }

  line(s, state) {
    this.stroke(state, () => {
      this.ctx.moveTo(s.x1, s.y1);
      this.ctx.lineTo(s.x2, s.y2);
    }, s.dash);
  }

  rectangle(r, state) {
    if (state.brush) this.fill(r, state);
    this.stroke(state, () => this.ctx.rect(r.x + 0.5, r.y + 0.5, r.w - 1, r.h - 1));
  }

  ellipse(e, state) {
    const path = () => this.ctx.ellipse(e.cx, e.cy, e.rx, e.ry, 0, 0, 2 * Math.PI);
    if (state.brush) this.fillPath(path, state.brush);
    this.stroke(state, path);
  }

  polygon(points, state) {
    const path = () => {
      this.ctx.moveTo(...points[0]);
      for (const p of points.slice(1)) this.ctx.lineTo(...p);
      this.ctx.closePath();
    };
    if (state.brush) this.fillPath(path, state.brush, 'evenodd');
    this.stroke(state, path);
  }

  fillPath(path, brush, rule = 'nonzero') {
    const ctx = this.ctx;
    ctx.beginPath();
    path();
    ctx.fillStyle = brush;
    ctx.fill(rule);
  }

  stroke({ pen }, path, dash = null) {
    const ctx = this.ctx;
    ctx.save();
    if (dash) ctx.setLineDash(dash);
    else if (pen.dashDot) ctx.setLineDash(kDashDot);
    ctx.beginPath();
    path();
    ctx.strokeStyle = pen.color;
    ctx.lineWidth = pen.width;
    ctx.stroke();
    ctx.restore();
  }
}
