// Per-club averages, spreads and gaps, and the dispersion of the landing
// points.
import { totalSpin } from 'range/launchData.js';

// The ellipse about a club's mean landing point holding about 95% of a
// two-dimensional normal spread: the covariance's axes scaled by
// sqrt(chi-square(2 dof, 0.95)) = sqrt(-2 ln 0.05).
const scale95 = Math.sqrt(-2 * Math.log(0.05));

export function clubGroups(shots) {
  const groups = new Map();
  shots.forEach((shot, i) => {
    if (!shot.club) return;
    if (!groups.has(shot.club)) groups.set(shot.club, []);
    groups.get(shot.club).push(i);
  });
  return groups;
}

function mean(values) {
  return values.reduce((a, b) => a + b, 0) / values.length;
}

// Mean, sample standard deviation (0 for one shot), least and greatest.
export function spread(values) {
  const m = mean(values);
  const sd = values.length > 1
    ? Math.sqrt(values.reduce((a, v) => a + (v - m) * (v - m), 0) / (values.length - 1)) : 0;
  return { mean: m, sd, min: Math.min(...values), max: Math.max(...values) };
}

// What a fitter reads of a shot, by name: results and launch alike.
export const measures = {
  carry: (s) => s.carry, total: (s) => s.total, carryOffline: (s) => s.carryOffline,
  apex: (s) => s.apex, landingAngle: (s) => s.landingAngle, hangTime: (s) => s.hangTime, roll: (s) => s.roll,
  ballSpeed: (s) => s.launch['ball-speed'], launchAngle: (s) => s.launch.launch, spin: totalSpin,
};

// One row a club, longest carry first: the spread of every measure, and the
// gap in average carry to the next club down (null for the shortest).
export function clubRows(shots, groups) {
  const rows = [...groups.entries()].map(([club, indices]) => {
    const stats = {};
    for (const [key, of] of Object.entries(measures)) stats[key] = spread(indices.map((i) => of(shots[i])));
    return { club, indices, count: indices.length, stats };
  });
  rows.sort((x, y) => y.stats.carry.mean - x.stats.carry.mean);
  rows.forEach((row, k) => {
    row.gap = k + 1 < rows.length ? row.stats.carry.mean - rows[k + 1].stats.carry.mean : null;
  });
  return rows;
}

// An ellipse's extent downrange (depth) and across the line (width).
export function ellipseExtent(e) {
  const c = Math.cos(e.angle), s = Math.sin(e.angle);
  return {
    depth: 2 * Math.sqrt(e.a * e.a * c * c + e.b * e.b * s * s),
    width: 2 * Math.sqrt(e.a * e.a * s * s + e.b * e.b * c * c),
  };
}

// {cx, cy, a, b, angle} in (downrange, offline) yards, or null for fewer than
// three shots or no spread.
export function dispersionEllipse(shots, indices) {
  if (indices.length < 3) return null;
  const xs = indices.map((i) => shots[i].carry);
  const ys = indices.map((i) => shots[i].carryOffline);
  const cx = mean(xs);
  const cy = mean(ys);
  let sxx = 0, syy = 0, sxy = 0;
  for (let k = 0; k < xs.length; k++) {
    const dx = xs[k] - cx, dy = ys[k] - cy;
    sxx += dx * dx; syy += dy * dy; sxy += dx * dy;
  }
  const n = xs.length - 1;
  sxx /= n; syy /= n; sxy /= n;
  const mid = (sxx + syy) / 2;
  const half = Math.sqrt(((sxx - syy) / 2) * ((sxx - syy) / 2) + sxy * sxy);
  const l1 = mid + half, l2 = Math.max(mid - half, 0);
  if (!(l1 > 0)) return null;
  return { cx, cy, a: scale95 * Math.sqrt(l1), b: scale95 * Math.sqrt(l2), angle: 0.5 * Math.atan2(2 * sxy, sxx - syy) };
}

export function ellipsePoints(e, count) {
  const points = [];
  for (let k = 0; k <= count; k++) {
    const t = (2 * Math.PI * k) / count;
    const u = e.a * Math.cos(t), v = e.b * Math.sin(t);
    points.push([e.cx + u * Math.cos(e.angle) - v * Math.sin(e.angle), e.cy + u * Math.sin(e.angle) + v * Math.cos(e.angle)]);
  }
  return points;
}
