// The side view (height against downrange) and the top view (offline against
// downrange, right of the target line downwards, scaled to the shots'
// spread so that straight shots do not collapse onto the axis), in SVG.
import { distance, distanceUnit, yardsOf } from 'range/units.js';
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

// Draws both views; hover on a trace calls onHighlight(index).
export class PlanViews {
  constructor(side, top, onHighlight) {
    this.svgs = [side, top];
    this.onHighlight = onHighlight;
    this.traces = [];
  }

  render(shots, styles, ellipses) {
    const maxX = Math.max(10, ...shots.map((s) => Math.max(...s.path.x)));
    const maxZ = Math.max(5, ...shots.map((s) => Math.max(...s.path.z)));
    let spread = Math.max(2, ...shots.map((s) => Math.max(...s.path.y.map(Math.abs))));
    for (const e of ellipses) spread = Math.max(spread, Math.abs(e.cy) + e.a);
    spread *= 1.15;
    const xStep = niceStep(distance(maxX), 6);
    const xMax = yardsOf(Math.ceil(distance(maxX) / xStep) * xStep);
    const sx = (x) => margin.left + (x / xMax) * (width - margin.left - margin.right);
    const plotH = height - margin.top - margin.bottom;
    const side = { y: (z) => margin.top + plotH - (z / (maxZ * 1.1)) * plotH, lo: 0, hi: maxZ * 1.1 };
    const top = { y: (y) => margin.top + plotH / 2 + (y / spread) * (plotH / 2), lo: -spread, hi: spread };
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
      const vStep = niceStep(distance(view.hi - view.lo), 4);
      for (let v = Math.ceil(distance(view.lo) / vStep) * vStep; v <= distance(view.hi); v += vStep) {
        const y = view.y(yardsOf(v));
        element('line', { class: 'grid', x1: margin.left, x2: width - margin.right, y1: y, y2: y }, grid);
        const label = key === 'y' && v > 0 ? `${+v.toFixed(6)} R` : key === 'y' && v < 0 ? `${+(-v).toFixed(6)} L` : String(+v.toFixed(6));
        element('text', { x: margin.left - 4, y: y + 3, 'text-anchor': 'end' }, grid).textContent = label;
      }
      element('line', { class: 'axis', x1: margin.left, x2: width - margin.right, y1: view.y(0), y2: view.y(0) }, grid);
      element('text', { x: width - margin.right, y: margin.top + 8, 'text-anchor': 'end' }, grid).textContent = distanceUnit();
      if (key === 'y') {
        for (const e of ellipses) {
          const d = ellipsePoints(e, 48).map(([x, y], k) => `${k ? 'L' : 'M'}${sx(x).toFixed(1)} ${view.y(y).toFixed(1)}`).join('') + 'Z';
          element('path', { class: 'ellipse', d, stroke: styleOf(e.style).colour }, svg);
        }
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
