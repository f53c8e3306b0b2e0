// The range page: reads the session embedded in the page, draws it, and when
// the page is served live appends each shot the server pushes.
import { units, distance, distanceUnit, fixed } from 'range/units.js';
import { styleIndices, styleOf } from 'range/palette.js';
import { ShotTable } from 'range/table.js';
import { PlanViews } from 'range/planViews.js';
import { clubGroups, averages, dispersionEllipse } from 'range/gapping.js';

const session = JSON.parse(document.getElementById('session').textContent);
const shots = session.shots;
let scene = null;
let highlighted = -1;

// The shot under the pointer or in focus, in words, for every view.
function describe(index) {
  const shot = shots[index];
  if (!shot) return '';
  const u = distanceUnit();
  const side = (v) => `${fixed(Math.abs(distance(v)), 1)} ${u} ${v > 0 ? 'right' : v < 0 ? 'left' : 'online'}`;
  return `${shot.name}${shot.club ? ` (${shot.club})` : ''}: carry ${fixed(distance(shot.carry), 1)} ${u}, ` +
    `total ${fixed(distance(shot.total), 1)} ${u}, ${side(shot.totalOffline)}, apex ${fixed(distance(shot.apex), 1)} ${u}`;
}

function highlight(index, fromView) {
  highlighted = index;
  document.getElementById('pointed').textContent = describe(index);
  table.highlight(index, fromView);
  plan.highlight(index);
  scene?.highlight(index);
}

const table = new ShotTable(document.getElementById('shots'), (i) => highlight(i, false), session.fields);
const plan = new PlanViews(document.getElementById('side'), document.getElementById('top'), highlight);

const conditionNames = {
  temperature: ['Temperature', 'F'], pressure: ['Station pressure', 'inHg'], humidity: ['Humidity', '%'],
  altitude: ['Altitude', 'ft'], latitude: ['Latitude', 'deg'], 'wind-speed': ['Wind speed', 'mph'],
  'wind-from': ['Wind from', 'deg (0 into the face, 90 from the right)'], 'surface-name': ['Surface', ''],
  surface: ['Surface id', ''],
};

function renderConditions() {
  const list = document.getElementById('conditions');
  list.replaceChildren();
  for (const [key, [name, unit]] of Object.entries(conditionNames)) {
    const values = [...new Set(shots.map((s) => s.conditions[key]).filter((v) => v !== undefined && v !== ''))]
      .sort((a, b) => (typeof a === 'number' ? a - b : String(a).localeCompare(String(b))));
    if (!values.length) continue;
    const dt = document.createElement('dt');
    dt.textContent = name;
    const dd = document.createElement('dd');
    const range = typeof values[0] === 'number' ? `${values[0]} to ${values[values.length - 1]}` : values.join(', ');
    dd.textContent = (values.length === 1 ? String(values[0]) : range) + (unit ? ` ${unit}` : '');
    list.append(dt, dd);
  }
}

function renderGapping(groups) {
  const panel = document.getElementById('gapping-panel');
  panel.hidden = groups.size === 0;
  if (!groups.size) return [];
  const u = distanceUnit();
  const head = ['Club', 'Shots', `Carry (${u})`, `Total (${u})`, `Offline at landing (${u})`, `Apex (${u})`, 'Landing angle (deg)', 'Hang time (s)', `Roll (${u})`, `95% ellipse axes (${u})`];
  const t = document.getElementById('gapping');
  t.tHead.innerHTML = '<tr>' + head.map((h, k) => `<th scope="col"${k ? '' : ' class="text"'}></th>`).join('') + '</tr>';
  [...t.tHead.rows[0].cells].forEach((th, k) => { th.textContent = head[k]; });
  const body = document.createDocumentFragment();
  const ellipses = [];
  const styles = styleIndices(shots);
  const rows = [...groups.entries()].map(([club, indices]) => ({ club, indices, a: averages(shots, indices) }));
  rows.sort((x, y) => y.a.carry - x.a.carry);
  for (const { club, indices, a } of rows) {
    const e = dispersionEllipse(shots, indices);
    if (e) ellipses.push({ ...e, style: styles[indices[0]] });
    const tr = document.createElement('tr');
    const cells = [club, String(a.count), fixed(distance(a.carry), 1), fixed(distance(a.total), 1), fixed(distance(a.carryOffline), 1),
      fixed(distance(a.apex), 1), fixed(a.landingAngle, 1), fixed(a.hangTime, 2), fixed(distance(a.roll), 1),
      e ? `${fixed(distance(2 * e.a), 1)} × ${fixed(distance(2 * e.b), 1)}` : ''];
    cells.forEach((text, k) => {
      const td = document.createElement('td');
      if (!k) {
        td.className = 'text';
        const swatch = document.createElement('span');
        swatch.className = 'swatch';
        swatch.style.background = styleOf(styles[indices[0]]).colour;
        td.append(swatch);
      }
      td.append(text);
      tr.append(td);
    });
    body.append(tr);
  }
  t.tBodies[0].replaceChildren(body);
  return ellipses;
}

function render() {
  const styles = styleIndices(shots);
  const ellipses = renderGapping(clubGroups(shots));
  table.render(shots, styles);
  plan.render(shots, styles, ellipses);
  scene?.render(shots, styles, ellipses);
  renderConditions();
  document.getElementById('ring-step').textContent = `50 ${distanceUnit()}`;
  const errors = document.getElementById('errors');
  errors.replaceChildren(...session.errors.map((e) => Object.assign(document.createElement('li'), { textContent: e })));
  document.getElementById('errors-panel').hidden = session.errors.length === 0;
  document.body.dataset.shots = String(shots.length);
  if (highlighted >= 0) highlight(highlighted, false);
}

document.getElementById('source').textContent = session.source ? `· ${session.source}` : '';
const unitsButton = document.getElementById('units');
unitsButton.addEventListener('click', () => {
  units.metres = !units.metres;
  unitsButton.textContent = units.metres ? 'Units: metres' : 'Units: yards';
  unitsButton.setAttribute('aria-pressed', String(units.metres));
  render();
});

try {
  const { RangeScene } = await import('range/scene.js');
  scene = new RangeScene(document.getElementById('scene'), highlight);
} catch (error) {
  document.getElementById('scene').textContent = 'The 3D view is not available in this page: ' + error.message;
}
render();

if (session.live) {
  const badge = document.getElementById('live');
  badge.hidden = false;
  const events = new EventSource(`events?from=${session.next ?? shots.length}`);
  events.addEventListener('open', () => { badge.classList.remove('lost'); badge.textContent = 'live'; });
  events.addEventListener('error', () => { badge.classList.add('lost'); badge.textContent = 'reconnecting'; });
  events.addEventListener('message', (event) => {
    const message = JSON.parse(event.data);
    if (message.error) session.errors.push(message.error);
    else shots.push(message);
    render();
    document.body.dataset.shownAt = String(Date.now());
  });
}
document.body.dataset.ready = 'true';
