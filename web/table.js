// The table of shots: sorts by any column (click or Enter on its header) and
// reports the row under the pointer or in focus, so the views can highlight
// its trajectory.
import { distance, distanceUnit, height, heightUnit, speed, speedUnit, fixed } from 'range/units.js';
import { styleOf } from 'range/palette.js';
import { totalSpin, spinAxis, clubDataKeys, labelOf } from 'range/launchData.js';

const unitNames = { distance: distanceUnit, height: heightUnit, speed: speedUnit };

// The launch as a monitor reports it, then the club data the input has.
function launchColumns(shots) {
  const of = (key, label, unit, digits, value) =>
    ({ key, label, unit, value, format: (s) => fixed(value(s), digits) });
  const list = [
    of('ballSpeed', 'Ball speed', 'speed', 1, (s) => speed(s.launch['ball-speed'])),
    of('launchAngle', 'Launch', 'deg', 1, (s) => s.launch.launch),
    of('direction', 'Direction', 'deg', 1, (s) => s.launch.direction),
    of('spin', 'Spin', 'rpm', 0, totalSpin),
    of('spinAxis', 'Spin axis', 'deg', 1, spinAxis),
  ];
  for (const key of clubDataKeys(shots)) {
    list.push({ key: `club-${key}`, label: labelOf(key), value: (s) => s.clubData?.[key] ?? NaN,
      format: (s) => (s.clubData && key in s.clubData ? String(+Number(s.clubData[key]).toFixed(2)) : '') });
  }
  return list;
}

function columns(shots) {
  const d = (key, label) => ({ key, label, unit: 'distance', format: (s) => fixed(distance(s[key]), 1) });
  const list = [
    { key: 'index', label: '#', format: (s, i) => String(i + 1), value: (s, i) => i },
    { key: 'name', label: 'Shot', text: true, format: (s) => s.name },
  ];
  if (shots.some((s) => s.club)) list.push({ key: 'club', label: 'Club', text: true, format: (s) => s.club });
  list.push(
    ...launchColumns(shots),
    d('carry', 'Carry'), d('total', 'Total'),
    d('carryOffline', 'Offline at landing'), d('totalOffline', 'Offline at rest'),
    { key: 'apex', label: 'Apex', unit: 'height', format: (s) => fixed(height(s.apex), 1) },
    { key: 'landingAngle', label: 'Landing angle', unit: 'deg', format: (s) => fixed(s.landingAngle, 1) },
    { key: 'hangTime', label: 'Hang time', unit: 's', format: (s) => fixed(s.hangTime, 2) },
    { key: 'hops', label: 'Hops', format: (s) => fixed(s.hops, 0) },
    d('roll', 'Roll'),
  );
  return list;
}

export class ShotTable {
  constructor(table, onHighlight) {
    this.table = table;
    this.onHighlight = onHighlight;
    this.sort = { key: 'index', ascending: true };
    this.shots = [];
    this.styles = [];
  }

  render(shots, styles) {
    this.shots = shots;
    this.styles = styles;
    this.columns = columns(shots);
    const head = this.table.tHead;
    head.innerHTML = '';
    const row = head.insertRow();
    for (const column of this.columns) {
      const th = document.createElement('th');
      th.scope = 'col';
      th.dataset.key = column.key;
      if (column.text) th.className = 'text';
      if (column.key === this.sort.key) th.setAttribute('aria-sort', this.sort.ascending ? 'ascending' : 'descending');
      const button = document.createElement('button');
      button.type = 'button';
      const unit = unitNames[column.unit] ? unitNames[column.unit]() : column.unit;
      button.textContent = unit ? `${column.label} (${unit})` : column.label;
      button.addEventListener('click', () => this.sortBy(column.key));
      th.append(button);
      row.append(th);
    }
    this.renderBody();
  }

  sortBy(key) {
    this.sort = { key, ascending: this.sort.key === key ? !this.sort.ascending : true };
    this.render(this.shots, this.styles);
    // the header is drawn anew: keep the keyboard's place on it
    this.table.tHead.querySelector(`th[data-key="${key}"] button`).focus();
  }

  order() {
    const column = this.columns.find((c) => c.key === this.sort.key);
    const value = column.value || ((s) => s[column.key]);
    const indices = this.shots.map((s, i) => i);
    const sign = this.sort.ascending ? 1 : -1;
    indices.sort((a, b) => {
      const va = value(this.shots[a], a), vb = value(this.shots[b], b);
      const cmp = column.text ? String(va).localeCompare(String(vb)) : va - vb;
      return sign * cmp || a - b;
    });
    return indices;
  }

  renderBody() {
    const body = this.table.tBodies[0];
    const rows = document.createDocumentFragment();
    for (const i of this.order()) {
      const shot = this.shots[i];
      const tr = document.createElement('tr');
      tr.tabIndex = 0;
      tr.dataset.index = String(i);
      this.columns.forEach((column, k) => {
        const td = document.createElement('td');
        td.dataset.key = column.key;
        if (column.text) td.className = 'text';
        if (k === 1) {
          const swatch = document.createElement('span');
          swatch.className = 'swatch';
          const style = styleOf(this.styles[i]);
          swatch.style.background = style.dash
            ? `repeating-linear-gradient(90deg, ${style.colour} 0 ${style.dash[0]}px, transparent ${style.dash[0]}px ${style.dash[0] + style.dash[1]}px)`
            : style.colour;
          td.append(swatch);
        }
        td.append(column.format(shot, i));
        tr.append(td);
      });
      tr.addEventListener('pointerenter', () => this.onHighlight(i));
      tr.addEventListener('pointerleave', () => this.onHighlight(-1));
      tr.addEventListener('focus', () => this.onHighlight(i));
      tr.addEventListener('blur', () => this.onHighlight(-1));
      rows.append(tr);
    }
    body.replaceChildren(rows);
  }

  highlight(index, scroll) {
    for (const tr of this.table.tBodies[0].rows) {
      const on = Number(tr.dataset.index) === index;
      tr.classList.toggle('hl', on);
      if (on && scroll) tr.scrollIntoView({ block: 'nearest' });
    }
  }
}
