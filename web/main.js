// The range page: reads the session embedded in the page, draws it, and when
// the page is served live appends each shot the server pushes.
import { units, distance, distanceUnit, height, heightUnit, fixed } from 'range/units.js';
import { styleIndices } from 'range/palette.js';
import { ShotTable } from 'range/table.js';
import { PlanViews } from 'range/planViews.js';
import { clubGroups } from 'range/gapping.js';
import { renderClubTable } from 'range/clubTable.js';
import { renderTiles } from 'range/tiles.js';
import { OptimiserPanel } from 'range/optimiser.js';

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
    `total ${fixed(distance(shot.total), 1)} ${u}, ${side(shot.totalOffline)}, apex ${fixed(height(shot.apex), 1)} ${heightUnit()}`;
}

function highlight(index, fromView) {
  highlighted = index;
  document.getElementById('pointed').textContent = describe(index);
  table.highlight(index, fromView);
  plan.highlight(index);
  scene?.highlight(index);
}

const table = new ShotTable(document.getElementById('shots'), (i) => highlight(i, false));
const plan = new PlanViews(document.getElementById('side'), document.getElementById('top'), highlight);
const optimiser = new OptimiserPanel(document.getElementById('optimiser-panel'), document.getElementById('optimiser-club'),
  document.getElementById('optimiser'), document.getElementById('optimiser-notes'));

// Name, unit and the digits a person reads each condition to: a barometer
// to the hundredth of an inch, a thermometer to the degree.
const conditionNames = {
  temperature: ['Temperature', '°F', 0], pressure: ['Station pressure', 'inHg', 2], humidity: ['Humidity', '%', 0],
  altitude: ['Altitude', 'ft', 0], latitude: ['Latitude', 'deg', 1], 'wind-speed': ['Wind speed', 'mph', 1],
  'wind-from': ['Wind from', 'deg (0 into the face, 90 from the right)', 0], 'surface-name': ['Surface', ''],
  surface: ['Surface id', ''],
};

function renderConditions() {
  const list = document.getElementById('conditions');
  list.replaceChildren();
  for (const [key, [name, unit, digits]] of Object.entries(conditionNames)) {
    const read = (v) => (typeof v === 'number' && digits !== undefined ? fixed(v, digits) : v);
    const values = [...new Set(shots.map((s) => read(s.conditions[key])).filter((v) => v !== undefined && v !== ''))]
      .sort((a, b) => (digits !== undefined ? a - b : String(a).localeCompare(String(b))));
    if (!values.length) continue;
    const dt = document.createElement('dt');
    dt.textContent = name;
    const dd = document.createElement('dd');
    const range = digits !== undefined ? `${values[0]} to ${values[values.length - 1]}` : values.join(', ');
    dd.textContent = (values.length === 1 ? String(values[0]) : range) + (unit ? ` ${unit}` : '');
    list.append(dt, dd);
  }
}

function renderGapping(groups, styles) {
  const panel = document.getElementById('gapping-panel');
  panel.hidden = groups.size === 0;
  if (!groups.size) return [];
  const rows = renderClubTable(document.getElementById('gapping'), shots, groups, styles);
  for (const tr of document.querySelectorAll('#gapping tbody tr')) {
    tr.addEventListener('click', () => optimiser.choose(tr.dataset.club));
  }
  return rows;
}

function render() {
  const styles = styleIndices(shots);
  const clubs = renderGapping(clubGroups(shots), styles);
  const ellipses = clubs.filter((c) => c.ellipse).map((c) => ({ ...c.ellipse, style: c.style,
    label: `${c.club} ${fixed(distance(c.extent.depth), 1)} × ${fixed(distance(c.extent.width), 1)}` }));
  optimiser.render(shots, session.optima, clubs.map((c) => c.club));
  if (session.live) renderTiles(document.getElementById('tiles'), shots[shots.length - 1]);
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
// A button that flips one of the units and redraws: metres, heights in feet.
function unitSwitch(id, key, on, off) {
  const button = document.getElementById(id);
  button.addEventListener('click', () => {
    units[key] = !units[key];
    button.textContent = units[key] ? on : off;
    button.setAttribute('aria-pressed', String(units[key]));
    render();
  });
}
unitSwitch('units', 'metres', 'Units: metres', 'Units: yards');
unitSwitch('height-units', 'feet', 'Height: feet', 'Height: yards');

try {
  const { RangeScene } = await import('range/scene.js');
  scene = new RangeScene(document.getElementById('scene'), highlight);
} catch (error) {
  document.getElementById('scene').textContent = 'The 3D view is not available in this page: ' + error.message;
}
render();

// A page written with --what-if carries the simulation (the module's scripts
// define Arcwell) and the data files.
if (session.whatIf && globalThis.Arcwell) {
  const panel = document.getElementById('what-if-panel');
  try {
    const { startWhatIf } = await import('range/whatIf.js');
    await startWhatIf(panel, session, shots, render);
  } catch (error) {
    panel.hidden = false;
    panel.textContent = 'The what-if panel is not available in this page: ' + error.message;
  }
}

if (session.live) {
  const badge = document.getElementById('live');
  badge.hidden = false;
  document.getElementById('tiles').hidden = false;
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
