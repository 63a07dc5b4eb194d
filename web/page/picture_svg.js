'use strict';

// The picture as SVG from the same drawing operations the canvas replays (picture.js), at the
// picture's size: one picture pixel is one CSS pixel, lines as lines, fills as fills, the
// exact colours, dash-dotted auxiliary lines with the screen's dashes.
function pictureSvg(operations, width, height, start) {
  let pen = start.pen, brush = start.brush, x = 0, y = 0;
  const out = [];
  const stroke = (dash) => `fill="none" stroke="${pen.color}" stroke-width="1"${dash ? ` stroke-dasharray="${dash}"` : ''}`;
  const fill = () => (brush ? `fill="${brush}"` : null);
  const dashes = (k = 1) => (pen.dashDot ? [9, 6, 3, 6].map((d) => +(d * k).toFixed(3)).join(' ') : '');
  for (const op of operations) {
    const parts = op.split(' ');
    const n = parts.slice(1).map(Number);
    switch (parts[0]) {
      case 'pen':
        pen = { color: parts[1], dashDot: parts[2] === 'dashdot' };
        break;
      case 'brush':
        brush = parts[1] === 'none' ? null : parts[1];
        break;
      case 'fillrect': {
        const r = covered(n);
        if (brush && r.w > 0 && r.h > 0) out.push(`<rect x="${r.x}" y="${r.y}" width="${r.w}" height="${r.h}" ${fill()}/>`);
        break;
      }
      case 'moveto':
        [x, y] = n;
        break;
      case 'lineto': {
        const dx = n[0] - x, dy = n[1] - y;
        const major = Math.max(Math.abs(dx), Math.abs(dy));
        if (major > 0) {
          const sx = x + 0.5 - dx / major / 2, sy = y + 0.5 - dy / major / 2;
          out.push(`<line x1="${sx}" y1="${sy}" x2="${sx + dx}" y2="${sy + dy}" ${stroke(dashes(Math.hypot(dx, dy) / major))}/>`);
        }
        [x, y] = n;
        break;
      }
      case 'rectangle': {
        const r = covered(n);
        if (r.w <= 0 || r.h <= 0) break;
        if (brush) out.push(`<rect x="${r.x}" y="${r.y}" width="${r.w}" height="${r.h}" ${fill()}/>`);
        out.push(`<rect x="${r.x + 0.5}" y="${r.y + 0.5}" width="${r.w - 1}" height="${r.h - 1}" ${stroke(dashes())}/>`);
        break;
      }
      case 'ellipse': {
        const r = covered(n);
        if (r.w <= 0 || r.h <= 0) break;
        const shape = `cx="${r.x + r.w / 2}" cy="${r.y + r.h / 2}" rx="${Math.max(0, (r.w - 1) / 2)}" ry="${Math.max(0, (r.h - 1) / 2)}"`;
        if (brush) out.push(`<ellipse ${shape} ${fill()}/>`);
        out.push(`<ellipse ${shape} ${stroke(dashes())}/>`);
        break;
      }
      case 'polygon': {
        if (n.length < 4) break;
        const points = [];
        for (let i = 0; i + 1 < n.length; i += 2) points.push(`${n[i] + 0.5},${n[i + 1] + 0.5}`);
        if (brush) out.push(`<polygon points="${points.join(' ')}" ${fill()} fill-rule="evenodd"/>`);
        out.push(`<polygon points="${points.join(' ')}" ${stroke(dashes())}/>`);
        break;
      }
      default:
        break;
    }
  }
  return `<?xml version="1.0" encoding="UTF-8"?>\n<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" viewBox="0 0 ${width} ${height}">\n${out.join('\n')}\n</svg>\n`;
}
