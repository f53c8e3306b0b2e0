// The optimiser panel: for the chosen club, the player's averages beside the
// launch and spin `arcwell optimize` found to carry farthest at the club's
// average ball speed (computed when the page was written), what a step away
// from the optimum costs, and whether the optimum sits on a bound.
import { distance, distanceUnit, height, heightUnit, speed, speedUnit, fixed } from 'range/units.js';
import { totalSpin } from 'range/launchData.js';

const boundWords = { launch: 'launch', spin: 'spin', 'spin-axis': 'spin axis', 'landing-angle': 'landing angle', 'apex-height': 'apex height' };
const boundUnits = { launch: 'deg', spin: 'rpm', 'spin-axis': 'deg', 'landing-angle': 'deg' };

function rows() {
  const d = (v) => fixed(distance(v), 1);
  return [
    { key: 'ballSpeed', label: `Ball speed (${speedUnit()})`, of: (s) => s.launch['ball-speed'], show: (v) => fixed(speed(v), 1) },
    { key: 'launch', label: 'Launch (deg)', of: (s) => s.launch.launch, show: (v) => fixed(v, 1) },
    { key: 'spin', label: 'Spin (rpm)', of: totalSpin, show: (v) => fixed(v, 0) },
    { key: 'carry', label: `Carry (${distanceUnit()})`, of: (s) => s.carry, show: d },
    { key: 'total', label: `Total (${distanceUnit()})`, of: (s) => s.total, show: d },
    { key: 'apex', label: `Apex (${heightUnit()})`, of: (s) => s.apex, show: (v) => fixed(height(v), 1) },
    { key: 'landingAngle', label: 'Landing angle (deg)', of: (s) => s.landingAngle, show: (v) => fixed(v, 1) },
  ];
}

export class OptimiserPanel {
  constructor(panel, select, table, notes) {
    Object.assign(this, { panel, select, table, notes, club: null });
    select.addEventListener('change', () => { this.club = select.value; this.draw(); });
  }

  // Clubs with an optimum, in the gapping table's order.
  render(shots, optima, clubOrder) {
    this.shots = shots;
    this.optima = optima || {};
    const clubs = clubOrder.filter((c) => this.optima[c]);
    this.panel.hidden = clubs.length === 0;
    if (!clubs.length) return;
    if (!clubs.includes(this.club)) this.club = clubs[0];
    this.select.replaceChildren(...clubs.map((c) => Object.assign(document.createElement('option'), { value: c, textContent: c })));
    this.select.value = this.club;
    this.draw();
  }

  choose(club) {
    if (!this.optima?.[club]) return;
    this.club = club;
    this.select.value = club;
    this.draw();
  }

  draw() {
    const optimum = this.optima[this.club];
    const mine = this.shots.filter((s) => s.club === this.club);
    const mean = (of) => mine.reduce((a, s) => a + of(s), 0) / mine.length;
    const head = this.table.tHead;
    head.replaceChildren();
    const hr = head.insertRow();
    for (const text of ['', `${this.club} average (${mine.length})`, `Optimum for ${optimum.objective}`, 'Difference']) {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = text;
      hr.append(th);
    }
    const body = document.createDocumentFragment();
    for (const row of rows()) {
      const tr = document.createElement('tr');
      tr.dataset.key = row.key;
      const a = mean(row.of), o = row.of(optimum);
      const cells = [row.label, row.show(a), row.show(o), row.key === 'ballSpeed' ? '' : row.show(o - a)];
      cells.forEach((text, k) => {
        const td = document.createElement(k ? 'td' : 'th');
        if (!k) { td.scope = 'row'; td.className = 'text'; }
        else td.dataset.column = ['average', 'optimum', 'difference'][k - 1];
        td.textContent = text;
        tr.append(td);
      });
      body.append(tr);
    }
    this.table.tBodies[0].replaceChildren(body);

    const u = distanceUnit();
    const n = optimum.neighbourhood;
    const cost = (v) => (v === null ? 'beyond the limits' : `${fixed(distance(v), 1)} ${u}`);
    const lines = [
      `Searched launch ${optimum.ranges.launch.join('–')} deg and spin ${optimum.ranges.spin.join('–')} rpm ` +
        `at the average ball speed, straight, in ${optimum.shots} shots (fast precision).`,
      `A step away costs: ${n.launchStep} deg lower ${cost(n.launchDown)}, higher ${cost(n.launchUp)}; ` +
        `${n.spinStep} rpm less ${cost(n.spinDown)}, more ${cost(n.spinUp)}.`,
    ];
    if (!optimum.feasible) lines.push('No shot met the windows: this is the nearest miss.');
    for (const b of optimum.bounds) {
      const unit = b.name === 'apex-height' ? heightUnit() : boundUnits[b.name];
      const limit = b.name === 'apex-height' ? fixed(height(b.limit), 1) : String(b.limit);
      lines.push(`On a bound: ${boundWords[b.name] || b.name} at its ${b.end} end (${limit} ${unit}); past it the ball would go farther.`);
    }
    this.notes.replaceChildren(...lines.map((t) => Object.assign(document.createElement('p'), { className: 'hint', textContent: t })));
  }
}
