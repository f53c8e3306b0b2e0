// The clubs as a fitter gaps them: per club the average, standard deviation
// and range of carry and total, the gap to the next club down, the averages
// of the rest, and the 95% ellipse of the landings as depth by width.
import { distance, distanceUnit, height, heightUnit, speed, speedUnit, fixed } from 'range/units.js';
import { styleOf } from 'range/palette.js';
import { clubRows, dispersionEllipse, ellipseExtent } from 'range/gapping.js';

function columns() {
  const u = distanceUnit();
  const d = (v) => fixed(distance(v), 1);
  const range = (s) => `${d(s.min)}–${d(s.max)}`;
  return [
    { key: 'club', head: 'Club', text: true, cell: (r) => r.club },
    { key: 'count', head: 'Shots', cell: (r) => String(r.count) },
    { key: 'carry', head: `Carry (${u})`, cell: (r) => d(r.stats.carry.mean) },
    { key: 'carrySd', head: `Carry SD (${u})`, cell: (r) => d(r.stats.carry.sd) },
    { key: 'carryRange', head: `Carry min–max (${u})`, cell: (r) => range(r.stats.carry) },
    { key: 'gap', head: `Gap to next (${u})`, cell: (r) => (r.gap === null ? '' : d(r.gap)) },
    { key: 'total', head: `Total (${u})`, cell: (r) => d(r.stats.total.mean) },
    { key: 'totalSd', head: `Total SD (${u})`, cell: (r) => d(r.stats.total.sd) },
    { key: 'totalRange', head: `Total min–max (${u})`, cell: (r) => range(r.stats.total) },
    { key: 'carryOffline', head: `Offline at landing (${u})`, cell: (r) => d(r.stats.carryOffline.mean) },
    { key: 'carryOfflineSd', head: `Offline SD (${u})`, cell: (r) => d(r.stats.carryOffline.sd) },
    { key: 'apex', head: `Apex (${heightUnit()})`, cell: (r) => fixed(height(r.stats.apex.mean), 1) },
    { key: 'landingAngle', head: 'Landing angle (deg)', cell: (r) => fixed(r.stats.landingAngle.mean, 1) },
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
