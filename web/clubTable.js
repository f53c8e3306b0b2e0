// The clubs as a fitter gaps them: per club the average, standard deviation
// and range of carry and total, the gap to the next club down, the averages
// of the rest, and the 95% ellipse of the landings as depth by width.
import { distance, distanceUnit, speed, speedUnit, fixed } from 'range/units.js';
import { resultHeading, shownValue } from 'range/resultFields.js';
import { styleOf } from 'range/palette.js';
import { clubRows, dispersionEllipse, ellipseExtent } from 'range/gapping.js';

function columns() {
  const u = distanceUnit();
  const d = (v) => fixed(distance(v), 1);
  // a result's average, spread and range as the model labels and rounds it
  const mean = (key, keyword) => ({ key, head: resultHeading(keyword), cell: (r) => shownValue(keyword, r.stats[keyword].mean) });
  const sd = (key, keyword) => ({ key, head: resultHeading(keyword, ' SD'), cell: (r) => shownValue(keyword, r.stats[keyword].sd) });
  const span = (key, keyword) => ({ key, head: resultHeading(keyword, ' min–max'),
    cell: (r) => `${shownValue(keyword, r.stats[keyword].min)}–${shownValue(keyword, r.stats[keyword].max)}` });
  return [
    { key: 'club', head: 'Club', text: true, cell: (r) => r.club },
    { key: 'count', head: 'Shots', cell: (r) => String(r.count) },
    mean('carry', 'carry'), sd('carrySd', 'carry'), span('carryRange', 'carry'),
    { key: 'gap', head: `Gap to next (${u})`, cell: (r) => (r.gap === null ? '' : shownValue('carry', r.gap)) },
    mean('total', 'total'), sd('totalSd', 'total'), span('totalRange', 'total'),
    mean('carryOffline', 'carry_offline'), sd('carryOfflineSd', 'carry_offline'),
    mean('apex', 'apex_height'), mean('landingAngle', 'landing_angle'),
    { key: 'ballSpeed', head: `Ball speed (${speedUnit()})`, cell: (r) => fixed(speed(r.stats.ballSpeed.mean), 1) },
    { key: 'launchAngle', head: 'Launch (deg)', cell: (r) => fixed(r.stats.launchAngle.mean, 1) },
    { key: 'spin', head: 'Spin (rpm)', cell: (r) => fixed(r.stats.spin.mean, 0) },
    { key: 'ellipse', head: `95% ellipse, depth × width (${u})`,
      cell: (r) => (r.extent ? `${d(r.extent.depth)} × ${d(r.extent.width)}` : '') },
  ];
}

// Fills `table`; returns the rows (longest carry first) with each club's
// ellipse and style, for the views to draw.
export function renderClubTable(table, shots, groups, styles) {
  const rows = clubRows(shots, groups);
  for (const row of rows) {
    row.style = styles[row.indices[0]];
    row.ellipse = dispersionEllipse(shots, row.indices);
    row.extent = row.ellipse ? ellipseExtent(row.ellipse) : null;
  }
  const list = columns();
  table.tHead.replaceChildren();
  const head = table.tHead.insertRow();
  for (const column of list) {
    const th = document.createElement('th');
    th.scope = 'col';
    th.dataset.key = column.key;
    if (column.text) th.className = 'text';
    th.textContent = column.head;
    head.append(th);
  }
  const body = document.createDocumentFragment();
  for (const row of rows) {
    const tr = document.createElement('tr');
    tr.dataset.club = row.club;
    for (const column of list) {
      const td = document.createElement('td');
      td.dataset.key = column.key;
      if (column.text) {
        td.className = 'text';
        const swatch = document.createElement('span');
        swatch.className = 'swatch';
        swatch.style.background = styleOf(row.style).colour;
        td.append(swatch);
      }
      td.append(column.cell(row));
      tr.append(td);
    }
    body.append(tr);
  }
  table.tBodies[0].replaceChildren(body);
  return rows;
}
