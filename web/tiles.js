// The last shot in big numbers, as a bay's screen shows it: carry, total,
// offline, apex, landing angle, ball speed and spin, redrawn as shots arrive.
import { distance, distanceUnit, height, heightUnit, speed, speedUnit, fixed } from 'range/units.js';
import { totalSpin } from 'range/launchData.js';

function tiles() {
  const offline = (yards) => {
    const v = Number(fixed(distance(yards), 1));
    return `${fixed(Math.abs(v), 1)}${v > 0 ? ' R' : v < 0 ? ' L' : ''}`;
  };
  return [
    { key: 'carry', label: 'Carry', unit: distanceUnit, value: (s) => fixed(distance(s.carry), 1) },
    { key: 'total', label: 'Total', unit: distanceUnit, value: (s) => fixed(distance(s.total), 1) },
    { key: 'offline', label: 'Offline', unit: distanceUnit,
      value: (s) => offline(s.totalOffline) },
    { key: 'apex', label: 'Apex', unit: heightUnit, value: (s) => fixed(height(s.apex), 1) },
    { key: 'landingAngle', label: 'Landing angle', unit: () => 'deg', value: (s) => fixed(s.landingAngle, 1) },
    { key: 'ballSpeed', label: 'Ball speed', unit: speedUnit, value: (s) => fixed(speed(s.launch['ball-speed']), 1) },
    { key: 'spin', label: 'Spin', unit: () => 'rpm', value: (s) => fixed(totalSpin(s), 0) },
  ];
}

export function renderTiles(container, shot) {
  container.replaceChildren();
  if (!shot) return;
  const caption = document.createElement('p');
  caption.className = 'tiles-caption';
  caption.textContent = `Last shot: ${shot.name}${shot.club ? ` (${shot.club})` : ''}`;
  container.append(caption);
  for (const tile of tiles()) {
    const div = document.createElement('div');
    div.className = 'tile';
    div.dataset.key = tile.key;
    const label = Object.assign(document.createElement('span'), { className: 'label', textContent: tile.label });
    const value = Object.assign(document.createElement('span'), { className: 'value', textContent: tile.value(shot) });
    const unit = Object.assign(document.createElement('span'), { className: 'unit', textContent: tile.unit() });
    div.append(label, value, unit);
    container.append(div);
  }
}
