'use strict';

// The picture: replays the core's drawing operations onto a canvas whose backing store has the
// screen's pixel ratio, so strokes stay sharp. Coordinates are whole picture pixels; a stroke
// runs through the pixel centres like the desktop's 1-pixel pen.
class Picture {
  constructor(canvas) {
    this.canvas = canvas;
    // The size in CSS pixels is the element's own (its width and height attributes); reading
    // the laid-out size here would force a layout before the first figure.
    this.width = canvas.width;
    this.height = canvas.height;
    this.pen = { color: '#000000', dashDot: false };
    this.brush = '#ffffff';  // null: no fill
    this.x = 0;
    this.y = 0;
    this.fitToScreen();
  }

  // The backing store follows devicePixelRatio; what was drawn survives a change of it.
  fitToScreen() {
    const ratio = window.devicePixelRatio || 1;
    const w = Math.round(this.width * ratio), h = Math.round(this.height * ratio);
    if (this.canvas.width === w && this.canvas.height === h && this.ratio === ratio) return;
    let old = null;
    if (this.ratio) {
      old = document.createElement('canvas');
      old.width = this.canvas.width;
      old.height = this.canvas.height;
      old.getContext('2d').drawImage(this.canvas, 0, 0);
    }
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
    let old = null;
    if (keep) {
      old = document.createElement('canvas');
      old.width = this.canvas.width;
      old.height = this.canvas.height;
      old.getContext('2d').drawImage(this.canvas, 0, 0);
    }
    this.width = width;
    this.height = height;
    this.canvas.style.width = `${width}px`;
    this.canvas.style.height = `${height}px`;
    this.ratio = 0;  // nothing to carry over: the figure is drawn again
    this.fitToScreen();
    if (old) this.ctx.drawImage(old, 0, 0, width, height);
  }

  // Each replay is a whole figure (a run, a live picture or the cleared picture); it is kept
  // with the pen and brush it started with, for the SVG form of the picture.
  replay(operations) {
    this.shown = { operations, start: { pen: this.pen, brush: this.brush } };
    for (const op of operations) this.apply(op);
  }

  apply(op) {
    const parts = op.split(' ');
    const n = parts.slice(1).map(Number);
    const ctx = this.ctx;
    switch (parts[0]) {
      case 'pen':
        this.pen = { color: parts[1], dashDot: parts[2] === 'dashdot' };
        break;
      case 'brush':
        this.brush = parts[1] === 'none' ? null : parts[1];
        break;
      case 'fillrect': {
        const r = covered(n);
        if (this.brush && r.w > 0 && r.h > 0) {
          ctx.fillStyle = this.brush;
          ctx.fillRect(r.x, r.y, r.w, r.h);
        }
        break;
      }
      case 'moveto':
        this.x = n[0];
        this.y = n[1];
        break;
      case 'lineto':
        this.line(this.x, this.y, n[0], n[1]);
        this.x = n[0];
        this.y = n[1];
        break;
      case 'rectangle': {
        const r = covered(n);
        if (r.w <= 0 || r.h <= 0) break;
        if (this.brush) {
          ctx.fillStyle = this.brush;
          ctx.fillRect(r.x, r.y, r.w, r.h);
        }
        this.stroke(() => ctx.rect(r.x + 0.5, r.y + 0.5, r.w - 1, r.h - 1));
        break;
      }
      case 'ellipse': {
        const r = covered(n);
        if (r.w <= 0 || r.h <= 0) break;
        const path = () => ctx.ellipse(r.x + r.w / 2, r.y + r.h / 2, Math.max(0, (r.w - 1) / 2),
                                       Math.max(0, (r.h - 1) / 2), 0, 0, 2 * Math.PI);
        if (this.brush) {
          ctx.beginPath();
          path();
          ctx.fillStyle = this.brush;
          ctx.fill();
        }
        this.stroke(path);
        break;
      }
      case 'polygon': {
        if (n.length < 4) break;
        const path = () => {
          ctx.moveTo(n[0] + 0.5, n[1] + 0.5);
          for (let i = 2; i + 1 < n.length; i += 2) ctx.lineTo(n[i] + 0.5, n[i + 1] + 0.5);
          ctx.closePath();
        };
        if (this.brush) {
          ctx.beginPath();
          path();
          ctx.fillStyle = this.brush;
          ctx.fill('evenodd');
        }
        this.stroke(path);
        break;
      }
      default:
        break;  // an operation this page does not know draws nothing
    }
  }

  // A line leaves out its last pixel, like the desktop's; the dash-dot pattern (9 on, 6 off,
  // 3 on, 6 off) counts pixels along the longer axis, so it is stretched to the line's slope.
  line(x1, y1, x2, y2) {
    const dx = x2 - x1, dy = y2 - y1;
    const major = Math.max(Math.abs(dx), Math.abs(dy));
    if (major === 0) return;
    const ctx = this.ctx;
    ctx.save();
    if (this.pen.dashDot) {
      const k = Math.hypot(dx, dy) / major;
      ctx.setLineDash([9 * k, 6 * k, 3 * k, 6 * k]);
    }
    // Half a step before the first pixel's centre to half a step before the last point's.
    const sx = x1 + 0.5 - dx / major / 2, sy = y1 + 0.5 - dy / major / 2;
    ctx.beginPath();
    ctx.moveTo(sx, sy);
    ctx.lineTo(sx + dx, sy + dy);
    ctx.strokeStyle = this.pen.color;
    ctx.lineWidth = 1;
    ctx.stroke();
    ctx.restore();
  }

  stroke(path) {
    const ctx = this.ctx;
    ctx.save();
    if (this.pen.dashDot) ctx.setLineDash([9, 6, 3, 6]);
    ctx.beginPath();
    path();
    ctx.strokeStyle = this.pen.color;
    ctx.lineWidth = 1;
    ctx.stroke();
    ctx.restore();
  }
}

// The pixels from the first corner up to, not including, the second, in either order.
function covered(n) {
  const x = Math.min(n[0], n[2]), y = Math.min(n[1], n[3]);
  return { x, y, w: Math.max(n[0], n[2]) - x, h: Math.max(n[1], n[3]) - y };
}
