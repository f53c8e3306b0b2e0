// The last shot in big numbers, as a bay's screen shows it: carry, total,
// offline, apex, landing angle, ball speed and spin, redrawn as shots arrive.
import { speed, speedUnit, fixed } from 'range/units.js';
import { totalSpin } from 'range/launchData.js';
import { resultField, resultLabel, resultUnit, shownValue } from 'range/resultFields.js';

function tiles() {
  const result = (keyword) => ({ key: keyword, label: resultLabel(keyword), unit: () => resultUnit(keyword),
    value: (s) => shownValue(keyword, s.result[keyword]) });
  // an offline value as a bay shows it: its size, then R or L
  const offline = (keyword) => ({ ...result(keyword), value: (s) => {
    const shown = shownValue(keyword, s.result[keyword]);
    const v = Number(shown);
    const side = resultField(keyword).rightPositive ? (v > 0 ? ' R' : v < 0 ? ' L' : '') : '';
    return `${shown.replace('-', '')}${side}`;
  } });
  return [
    result('carry'), result('total'), offline('total_offline'), result('apex_height'),
    result('landing_angle'),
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
