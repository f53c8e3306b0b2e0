// Per-club averages and the dispersion of the landing points.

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

export function averages(shots, indices) {
  const of = (key) => mean(indices.map((i) => shots[i][key]));
  return {
    count: indices.length, carry: of('carry'), total: of('total'), carryOffline: of('carryOffline'),
    apex: of('apex'), landingAngle: of('landingAngle'), hangTime: of('hangTime'), roll: of('roll'),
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
