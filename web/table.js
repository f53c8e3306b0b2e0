// The table of shots: sorts by any column (click or Enter on its header) and
// reports the row under the pointer or in focus, so the views can highlight
// its trajectory.
import { distance, distanceUnit, fixed } from 'range/units.js';
import { styleOf } from 'range/palette.js';

// The club data a monitor sent, carried with the shots: a column for each
// value any shot has, labelled and in the unit the program gives it.
function clubColumns(shots) {
  const seen = new Map();
  for (const shot of shots) {
    for (const entry of shot.clubData || []) {
      if (!seen.has(entry.key)) seen.set(entry.key, entry);
    }
  }
  return [...seen.values()].map((entry) => {
    const value = (s) => {
      const found = (s.clubData || []).find((e) => e.key === entry.key);
      return found && found.value !== null ? found.value : NaN;
    };
    return { key: `club:${entry.key}`, label: entry.label, unit: entry.unit, value,
             format: (s) => (Number.isNaN(value(s)) ? '' : fixed(value(s), 1)) };
  });
}

// The result columns are the session's fields, the program's result fields of
// the flight with their labels and rounding; distances follow the units.
function columns(withClubs, shots, fields) {
  const list = [
    { key: 'index', label: '#', format: (s, i) => String(i + 1), value: (s, i) => i },
    { key: 'name', label: 'Shot', text: true, format: (s) => s.name },
  ];
  if (withClubs) list.push({ key: 'club', label: 'Club', text: true, format: (s) => s.club });
  for (const field of fields) {
    const value = (s) => (s.result ? s.result[field.key] : undefined);
    list.push({
      key: field.key, label: field.label, unit: field.distance ? 'distance' : field.unit, value,
      format: (s) => fixed(field.distance ? distance(value(s)) : value(s), field.decimals),
    });
  }
  list.push(...clubColumns(shots));
  return list;
}

export class ShotTable {
  constructor(table, onHighlight, fields) {
    this.table = table;
    this.fields = fields || [];
    this.onHighlight = onHighlight;
    this.sort = { key: 'index', ascending: true };
    this.shots = [];
    this.styles = [];
  }

  render(shots, styles) {
    this.shots = shots;
    this.styles = styles;
    const withClubs = shots.some((s) => s.club);
    this.columns = columns(withClubs, shots, this.fields);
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
      const unit = column.unit === 'distance' ? distanceUnit() : column.unit;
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
