// The core's drawing operations ("pen #rrggbb solid", "lineto x y", …) read once for every
// painter: the canvas (picture.js) and the SVG form (picture_svg.js) get the same shapes in
// whole picture pixels, drawn as the desktop's pen draws them (1 pixel, or 3 for thick lines).

// The core's dash-dot pattern in pixels (on, off, on, off), set once the core is there.
export let kDashDot = null;
export function takeDashDot(core) {
  kDashDot = core.dashDot();
}

// Replays `operations` onto `painter`, starting with the pen and brush of `start`; returns the
// pen and brush they leave. The painter gets, with the state ({ pen, brush }) of the moment:
//   fill(rect)         a filled rectangle without outline (only with a brush)
//   line(segment)      { x1, y1, x2, y2, dash } through the pixel centres, the last pixel left out
//   rectangle(rect)    outline (and fill, with a brush) of the pixels covered
//   ellipse(oval)      { cx, cy, rx, ry } inside the pixels covered
//   polygon(points)    [[x, y], …] at the pixel centres, filled even-odd with a brush
export function replayOperations(operations, painter, start) {
  const state = { pen: start.pen, brush: start.brush };
  let x = 0, y = 0;
  for (const op of operations) {
    const parts = op.split(' ');
    const n = parts.slice(1).map(Number);
    switch (parts[0]) {
      case 'pen':
        state.pen = { color: parts[1], dashDot: parts[2] === 'dashdot', width: Number(parts[3]) || 1 };
        break;
      case 'brush':
        state.brush = parts[1] === 'none' ? null : parts[1];
        break;
      case 'fillrect': {
        const r = covered(n);
        if (state.brush && r.w > 0 && r.h > 0) painter.fill(r, state);
        break;
      }
      case 'moveto':
        [x, y] = n;
        break;
      case 'lineto': {
        const segment = lineSegment(x, y, n[0], n[1], state.pen.dashDot);
        if (segment) painter.line(segment, state);
        [x, y] = n;
        break;
      }
      case 'rectangle': {
        const r = covered(n);
        if (r.w > 0 && r.h > 0) painter.rectangle(r, state);
        break;
      }
      case 'ellipse': {
        const r = covered(n);
        if (r.w > 0 && r.h > 0) {
          painter.ellipse({ cx: r.x + r.w / 2, cy: r.y + r.h / 2,
                            rx: Math.max(0, (r.w - 1) / 2), ry: Math.max(0, (r.h - 1) / 2) }, state);
        }
        break;
      }
      case 'polygon': {
        if (n.length < 4) break;
        const points = [];
        for (let i = 0; i + 1 < n.length; i += 2) points.push([n[i] + 0.5, n[i + 1] + 0.5]);
        painter.polygon(points, state);
        break;
      }
      default:
        break;  // an operation this page does not know draws nothing
    }
  }
  return { pen: state.pen, brush: state.brush };
}

// The pixels from the first corner up to, not including, the second, in either order.
function covered(n) {
  const x = Math.min(n[0], n[2]), y = Math.min(n[1], n[3]);
  return { x, y, w: Math.max(n[0], n[2]) - x, h: Math.max(n[1], n[3]) - y };
}

// A line leaves out its last pixel, like the desktop's: from half a step before the first
// pixel's centre to half a step before the last point's. The dash-dot pattern counts pixels
// along the longer axis, so it is stretched to the line's slope.
function lineSegment(x1, y1, x2, y2, dashDot) {
  const dx = x2 - x1, dy = y2 - y1;
  const major = Math.max(Math.abs(dx), Math.abs(dy));
  if (major === 0) return null;
  const sx = x1 + 0.5 - dx / major / 2, sy = y1 + 0.5 - dy / major / 2;
  const k = Math.hypot(dx, dy) / major;
  return { x1: sx, y1: sy, x2: sx + dx, y2: sy + dy, dash: dashDot ? kDashDot.map((d) => d * k) : null };
}
