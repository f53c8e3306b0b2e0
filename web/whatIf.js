// The what-if panel of a page written by `arcwell view --what-if`: a shot's
// launch and conditions in a form, simulated in the page itself by the
// WebAssembly module the page carries (with the data files the program used),
// so that it runs offline with no server. Every input is checked by the
// module as the program checks it, and its refusals are shown as they come.
// The shot joins the session's shots as "what-if", so that every view draws
// its flight.
import { distance, distanceUnit, fixed, height, heightUnit } from 'range/units.js';

// The form's inputs by the model's names; their units and limits come from
// the module (arcwell.inputs). Spin is asked as total spin and axis, the
// form launch monitors report.
const fields = [
  ['ballSpeed', 'Ball speed'], ['launch', 'Launch'], ['direction', 'Direction'],
  ['totalSpin', 'Spin'], ['spinAxis', 'Spin axis'],
  ['windSpeed', 'Wind speed'], ['windFrom', 'Wind from'], ['altitude', 'Altitude'],
];

// The numbers shown, by the model's result names; distances in yards.
const outputs = [
  ['carry', 'Carry', 'distance'], ['total', 'Total', 'distance'],
  ['carry_offline', 'Offline at landing', 'distance'], ['total_offline', 'Offline at rest', 'distance'],
  ['apex_height', 'Apex', 'height'], ['landing_angle', 'Landing angle', 'deg'],
  ['hang_time', 'Hang time', 's'], ['hops', 'Hops', ''], ['roll', 'Roll', 'distance'],
];

function bytes(base64) {
  return Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
}

// The form's starting values: the session's first shot, or a tour drive.
function seedOf(shot) {
  if (!shot) {
    return { ballSpeed: 167, launch: 10.9, direction: 0, totalSpin: 2686, spinAxis: 0,
             windSpeed: 0, windFrom: 0, altitude: 0, surface: 'firm-fairway' };
  }
  const l = shot.launch;
  const c = shot.conditions;
  return {
    ballSpeed: l['ball-speed'], launch: l.launch, direction: l.direction,
    // to a tenth, as a form shows them
    totalSpin: Number(Math.hypot(l['back-spin'], l['side-spin']).toFixed(1)),
    spinAxis: Number((Math.atan2(l['side-spin'], l['back-spin']) * 180 / Math.PI).toFixed(1)),
    windSpeed: c['wind-speed'], windFrom: c['wind-from'], altitude: c.altitude,
    surface: String(c.surface),
    // kept as the shot had them; the pressure is the standard atmosphere's
    // at the form's altitude, so that the altitude changes the air
    temperature: c.temperature, humidity: c.humidity, latitude: c.latitude,
  };
}

// A shot (the module's document) as the page's other shots are drawn:
// yards, the last sample of each flight, the first of the roll (the rule of
// the program's own shots).
function pageShot(shot) {
  const p = shot.path;
  const r = shot.result;
  const i = shot.inputs;
  const n = p.t.length;
  const landings = [];
  let rollStart = n;
  for (let k = 0; k < n; ++k) {
    const flying = p.phase[k] !== 2;
    if (flying && (k + 1 === n || p.phase[k + 1] === 2 || p.hop[k + 1] !== p.hop[k])) landings.push(k);
    if (!flying && rollStart === n) rollStart = k;
  }
  return {
    name: 'what-if', club: '', whatIf: true,
    carry: r.carry, total: r.total, carryOffline: r.carry_offline, totalOffline: r.total_offline,
    apex: r.apex_height, landingAngle: r.landing_angle, hangTime: r.hang_time, hops: r.hops,
    roll: r.roll,
    launch: { 'ball-speed': i.ball_speed, launch: i.launch, direction: i.direction,
              'back-spin': i.back_spin, 'side-spin': i.side_spin },
    conditions: { temperature: i.temperature, pressure: i.pressure, humidity: i.humidity,
                  altitude: i.altitude, latitude: i.latitude, 'wind-speed': i.wind_speed,
                  'wind-from': i.wind_from, surface: i.surface_id, 'surface-name': i.surface },
    path: { x: Array.from(p.x), y: Array.from(p.y), z: Array.from(p.z) },
    landings, rollStart,
  };
}

export async function startWhatIf(panel, session, shots, render) {
  const tables = session.whatIf;
  const arcwell = await globalThis.Arcwell.createArcwell({
    tables: { aero: bytes(tables.aero), ground: bytes(tables.ground), surfaces: tables.surfaces },
  });
  const seed = seedOf(shots.find((s) => !s.whatIf));
  const descriptors = Object.fromEntries(arcwell.inputs.map((d) => [d.name, d]));

  const heading = Object.assign(document.createElement('h2'), { textContent: 'What if' });
  const form = document.createElement('form');
  form.className = 'what-if';
  form.addEventListener('submit', (event) => event.preventDefault());
  const inputs = {};
  for (const [name, label] of fields) {
    const d = descriptors[name];
    const input = Object.assign(document.createElement('input'), {
      type: 'number', step: 'any', name, value: String(seed[name] ?? d.default ?? 0),
    });
    if (d.minimum !== null) input.min = String(d.minimum);
    if (d.maximum !== null) input.max = String(d.maximum);
    input.title = d.help;
    inputs[name] = input;
    const text = document.createElement('label');
    text.append(`${label} (${d.imperial}) `, input);
    form.append(text);
  }
  const surface = Object.assign(document.createElement('select'), { name: 'surface' });
  for (const s of arcwell.surfaces) {
    surface.append(Object.assign(document.createElement('option'), {
      value: String(s.id), textContent: s.name, selected: String(s.id) === seed.surface || s.name === seed.surface,
    }));
  }
  inputs.surface = surface;
  const surfaceLabel = document.createElement('label');
  surfaceLabel.append('Surface ', surface);
  form.append(surfaceLabel);

  const numbers = document.createElement('dl');
  numbers.id = 'what-if-result';
  const cells = {};
  for (const [key, label] of outputs) {
    const dd = document.createElement('dd');
    dd.dataset.key = key;
    cells[key] = dd;
    numbers.append(Object.assign(document.createElement('dt'), { textContent: label }), dd);
  }
  const problem = Object.assign(document.createElement('p'), { className: 'what-if-error', role: 'alert' });
  const hint = Object.assign(document.createElement('p'), {
    className: 'hint',
    textContent: 'Simulated in this page by Arcwell ' + arcwell.version + ' (WebAssembly), with the data files ' +
      'the page was made with; temperature, humidity and latitude as in the first shot, the air pressure ' +
      'the standard atmosphere\'s at the altitude.',
  });
  panel.replaceChildren(heading, form, numbers, problem, hint);
  panel.hidden = false;

  let whatIfShot = null;
  let runs = 0;
  const show = () => {
    for (const [key, , unit] of outputs) {
      const dd = cells[key];
      if (dd.dataset.value === undefined) continue;
      const value = Number(dd.dataset.value);
      dd.textContent = unit === 'distance' ? `${fixed(distance(value), 1)} ${distanceUnit()}`
        : unit === 'height' ? `${fixed(height(value), 1)} ${heightUnit()}`
        : unit ? `${fixed(value, unit === 's' ? 2 : 1)} ${unit}` : String(value);
    }
  };
  const simulate = () => {
    const input = { ...Object.fromEntries(['temperature', 'humidity', 'latitude']
      .filter((k) => seed[k] !== undefined).map((k) => [k, seed[k]])) };
    for (const [name] of fields) input[name] = inputs[name].value === '' ? NaN : Number(inputs[name].value);
    input.surface = surface.value;
    runs += 1;
    try {
      const result = arcwell.simulate(input, { path: true });
      for (const [key] of outputs) cells[key].dataset.value = String(result.result[key]);
      problem.textContent = '';
      const shot = pageShot(result);
      const at = shots.indexOf(whatIfShot);
      if (at >= 0) shots[at] = shot;
      else shots.push(shot);
      whatIfShot = shot;
      panel.dataset.state = 'done';
      render();
    } catch (error) {
      problem.textContent = error.message;
      panel.dataset.state = 'refused';
    }
    show();
    panel.dataset.runs = String(runs);
  };
  form.addEventListener('input', simulate);
  // after the page's own listeners have switched the units
  for (const id of ['units', 'height-units']) document.getElementById(id)?.addEventListener('click', show);
  simulate();
}
