// The side view (height against downrange) and the top view (offline against
// downrange, right of the target line downwards, scaled to the shots'
// spread so that straight shots do not collapse onto the axis), in SVG.
import { distance, distanceUnit, yardsOf, height as shownHeight, heightUnit, yardsOfHeight } from 'range/units.js';
import { styleOf } from 'range/palette.js';
import { ellipsePoints } from 'range/gapping.js';

const ns = 'http://www.w3.org/2000/svg';
const width = 600, height = 200;
const margin = { left: 40, right: 10, top: 10, bottom: 24 };

function element(name, attributes, parent) {
  const e = document.createElementNS(ns, name);
  for (const [k, v] of Object.entries(attributes)) e.setAttribute(k, v);
  if (parent) parent.append(e);
  return e;
}

export function niceStep(range, count) {
  const raw = range / count;
  const power = Math.pow(10, Math.floor(Math.log10(raw)));
  const f = raw / power;
  return (f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10) * power;
}

function marker(parent, shape, x, y, colour, className, filled) {
  const r = 3.5;
  const fill = filled ? colour : '#fff';
  const common = { class: className, stroke: colour, fill, 'stroke-width': 1.5 };
  if (shape === 'square') return element('rect', { ...common, x: x - r, y: y - r, width: 2 * r, height: 2 * r }, parent);
  if (shape === 'diamond') return element('path', { ...common, d: `M${x} ${y - r - 1}L${x + r + 1} ${y}L${x} ${y + r + 1}L${x - r - 1} ${y}Z` }, parent);
  return element('circle', { ...common, cx: x, cy: y, r }, parent);
}

// The published values a shot is compared with, as marks: a cross on the
// ground at the published carry (both views, on the line unless an offline is
// published) and a bar at the published apex height above the shot's own
// apex. Marks shared by shots of one style are drawn once.
function publishedMarks(shots, styles) {
  const marks = new Map();
  shots.forEach((shot, i) => {
    const p = shot.published;
    if (!p) return;
    const path = shot.path;
    let top = 0;
    for (let k = 1; k < path.z.length; k++) if (path.z[k] > path.z[top]) top = k;
    const add = (kind, x, y, z) => marks.set(`${styles[i]}|${kind}|${x}|${y}|${z}`, { kind, x, y, z, style: styles[i] });
    if (Number.isFinite(p.carry)) add('carry', p.carry, Number.isFinite(p.offline) ? p.offline : 0, 0);
    if (Number.isFinite(p.total)) add('total', p.total, 0, 0);
    if (Number.isFinite(p.apex)) add('apex', path.x[top], 0, p.apex);
  });
  return [...marks.values()];
}

function drawMark(parent, mark, x, y) {
  const colour = styleOf(mark.style).colour;
  const d = mark.kind === 'apex'
    ? `M${x - 8} ${y}L${x + 8} ${y}M${x} ${y - 4}L${x} ${y + 4}`
    : `M${x - 5} ${y - 5}L${x + 5} ${y + 5}M${x - 5} ${y + 5}L${x + 5} ${y - 5}`;
  const e = element('path', { class: `published ${mark.kind}`, d, stroke: colour, fill: 'none', 'stroke-width': 2 }, parent);
  element('title', {}, e).textContent = `published ${mark.kind}`;
}

// Draws both views; hover on a trace calls onHighlight(index).
export class PlanViews {
  constructor(side, top, onHighlight) {
    this.svgs = [side, top];
    this.onHighlight = onHighlight;
    this.traces = [];
  }

  render(shots, styles, ellipses) {
    const marks = publishedMarks(shots, styles);
    const maxX = Math.max(10, ...shots.map((s) => Math.max(...s.path.x)), ...marks.map((m) => m.x));
    const maxZ = Math.max(5, ...shots.map((s) => Math.max(...s.path.z)), ...marks.map((m) => m.z));
    let spread = Math.max(2, ...shots.map((s) => Math.max(...s.path.y.map(Math.abs))));
    for (const e of ellipses) spread = Math.max(spread, Math.abs(e.cy) + e.a);
    spread *= 1.15;
    const xStep = niceStep(distance(maxX), 6);
    const xMax = yardsOf(Math.ceil(distance(maxX) / xStep) * xStep);
    const sx = (x) => margin.left + (x / xMax) * (width - margin.left - margin.right);
    const plotH = height - margin.top - margin.bottom;
    const side = { y: (z) => margin.top + plotH - (z / (maxZ * 1.1)) * plotH, lo: 0, hi: maxZ * 1.1,
      shown: shownHeight, yards: yardsOfHeight, unit: `${distanceUnit()}, height ${heightUnit()}` };
    const top = { y: (y) => margin.top + plotH / 2 + (y / spread) * (plotH / 2), lo: -spread, hi: spread,
      shown: distance, yards: yardsOf, unit: distanceUnit() };
    this.traces = shots.map(() => []);
    this.current = -1;
    [[this.svgs[0], side, 'z'], [this.svgs[1], top, 'y']].forEach(([svg, view, key]) => {
      svg.replaceChildren();
      svg.setAttribute('viewBox', `0 0 ${width} ${height}`);
      const grid = element('g', {}, svg);
      for (let v = 0; yardsOf(v) <= xMax + 1e-9; v += xStep) {
        const x = sx(yardsOf(v));
        element('line', { class: 'grid', x1: x, x2: x, y1: margin.top, y2: margin.top + plotH }, grid);
        element('text', { x, y: height - 8, 'text-anchor': 'middle' }, grid).textContent = String(v);
      }
      const vStep = niceStep(view.shown(view.hi - view.lo), 4);
      for (let v = Math.ceil(view.shown(view.lo) / vStep) * vStep; v <= view.shown(view.hi); v += vStep) {
        const y = view.y(view.yards(v));
        element('line', { class: 'grid', x1: margin.left, x2: width - margin.right, y1: y, y2: y }, grid);
        const label = key === 'y' && v > 0 ? `${+v.toFixed(6)} R` : key === 'y' && v < 0 ? `${+(-v).toFixed(6)} L` : String(+v.toFixed(6));
        element('text', { x: margin.left - 4, y: y + 3, 'text-anchor': 'end' }, grid).textContent = label;
      }
      element('line', { class: 'axis', x1: margin.left, x2: width - margin.right, y1: view.y(0), y2: view.y(0) }, grid);
      element('text', { x: width - margin.right, y: margin.top + 8, 'text-anchor': 'end' }, grid).textContent = view.unit;
      if (key === 'y') {
        for (const e of ellipses) {
          const points = ellipsePoints(e, 48);
          const d = points.map(([x, y], k) => `${k ? 'L' : 'M'}${sx(x).toFixed(1)} ${view.y(y).toFixed(1)}`).join('') + 'Z';
          element('path', { class: 'ellipse', d, stroke: styleOf(e.style).colour }, svg);
          if (e.label) {
            // beside the ellipse's far end, where the traces have landed
            const far = Math.max(...points.map(([x]) => x));
            const low = Math.max(...points.map(([, y]) => y));
            element('text', { class: 'ellipse-label', x: sx(far) - 2, y: Math.min(view.y(low) + 10, height - margin.bottom - 2), 'text-anchor': 'end' }, svg).textContent = e.label;
          }
        }
      }
      for (const mark of marks) {
        if (key === 'y' && mark.kind === 'apex') continue;
        drawMark(svg, mark, sx(mark.x), view.y(key === 'z' ? mark.z : mark.y));
      }
      shots.forEach((shot, i) => {
        const style = styleOf(styles[i]);
        const p = shot.path;
        const point = (k) => `${sx(p.x[k]).toFixed(1)},${view.y(p[key][k]).toFixed(1)}`;
        const flight = [], roll = [];
        for (let k = 0; k < p.x.length; k++) {
          if (k <= shot.rollStart) flight.push(point(k));
          if (k >= shot.rollStart) roll.push(point(k));
        }
        const g = element('g', { 'data-index': i }, svg);
        const attrs = { stroke: style.colour };
        if (style.dash) attrs['stroke-dasharray'] = style.dash.join(' ');
        const parts = [element('polyline', { ...attrs, class: 'trace', points: flight.join(' ') }, g)];
        if (roll.length > 1) parts.push(element('polyline', { ...attrs, class: 'trace roll', points: roll.join(' ') }, g));
        for (const k of shot.landings) {
          parts.push(element('circle', { class: 'mark', cx: sx(p.x[k]), cy: view.y(p[key][k]), r: 2.5, fill: '#fff', stroke: style.colour }, g));
        }
        const last = p.x.length - 1;
        parts.push(marker(g, style.marker, sx(p.x[last]), view.y(p[key][last]), style.colour, 'mark', true));
        const hit = element('polyline', { class: 'hit', points: flight.concat(roll).join(' ') }, g);
        hit.addEventListener('pointerenter', () => this.onHighlight(i, true));
        hit.addEventListener('pointerleave', () => this.onHighlight(-1, true));
        this.traces[i].push(...parts);
      });
    });
  }

  // Touches only the shots whose state changes, so that hovering stays
  // quick with 1,000 shots drawn.
  highlight(index) {
    for (const svg of this.svgs) svg.classList.toggle('dim', index >= 0);
    for (const part of this.traces[this.current] || []) part.classList.remove('hl');
    this.current = index;
    const groups = new Set();
    for (const part of this.traces[index] || []) {
      part.classList.add('hl');
      groups.add(part.parentNode);
    }
    for (const g of groups) g.parentNode.append(g);  // drawn last, on top
  }
}
