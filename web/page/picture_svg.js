// The picture as SVG from the same drawing operations the canvas replays, at the picture's
// size: one picture pixel is one CSS pixel, lines as lines, fills as fills, the exact colours,
// dash-dotted auxiliary lines with the screen's dashes.
import { kDashDot, replayOperations } from './drawing_ops.js';

export function pictureSvg({ operations, start }, width, height) {
  const out = [];
  const stroke = ({ pen }, dash = pen.dashDot ? kDashDot : null) => `fill="none" stroke="${pen.color}" stroke-width="${pen.width}"`
    + (dash ? ` stroke-dasharray="${dash.map((d) => +d.toFixed(3)).join(' ')}"` : '');
  const rect = (r) => `x="${r.x}" y="${r.y}" width="${r.w}" height="${r.h}"`;
  replayOperations(operations, {
    fill: (r, state) => out.push(`<rect ${rect(r)} fill="${state.brush}"/>`),
    line: (s, state) => out.push(`<line x1="${s.x1}" y1="${s.y1}" x2="${s.x2}" y2="${s.y2}" ${stroke(state, s.dash)}/>`),
    rectangle: (r, state) => {
      if (state.brush) out.push(`<rect ${rect(r)} fill="${state.brush}"/>`);
      out.push(`<rect ${rect({ x: r.x + 0.5, y: r.y + 0.5, w: r.w - 1, h: r.h - 1 })} ${stroke(state)}/>`);
    },
    ellipse: (e, state) => {
      const shape = `cx="${e.cx}" cy="${e.cy}" rx="${e.rx}" ry="${e.ry}"`;
      if (state.brush) out.push(`<ellipse ${shape} fill="${state.brush}"/>`);
      out.push(`<ellipse ${shape} ${stroke(state)}/>`);
    },
    polygon: (points, state) => {
      const list = points.map(([x, y]) => `${x},${y}`).join(' ');
      if (state.brush) out.push(`<polygon points="${list}" fill="${state.brush}" fill-rule="evenodd"/>`);
      out.push(`<polygon points="${list}" ${stroke(state)}/>`);
    },
  }, start);
  return '<?xml version="1.0" encoding="UTF-8"?>\n'
    + `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" viewBox="0 0 ${width} ${height}">\n`
    + `${out.join('\n')}\n</svg>\n`;
}
