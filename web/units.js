// Distances come in yards; metres use the library's own metre of 3.2808 ft.
// Heights follow the distances (yards or metres) unless feet are asked for;
// speeds come in mph and are shown in m/s with metres.
const yardsPerMetre = 1.0936000000000001;
const metresPerSecondPerMph = 0.4470454360725027;

export const units = { metres: false, feet: false };

export function distance(yards) {
  return units.metres ? yards / yardsPerMetre : yards;
}

export function yardsOf(shown) {
  return units.metres ? shown * yardsPerMetre : shown;
}

export function distanceUnit() {
  return units.metres ? 'm' : 'yd';
}

export function height(yards) {
  return units.feet && !units.metres ? yards * 3 : distance(yards);
}

export function yardsOfHeight(shown) {
  return units.feet && !units.metres ? shown / 3 : yardsOf(shown);
}

export function heightUnit() {
  return units.feet && !units.metres ? 'ft' : distanceUnit();
}

export function speed(mph) {
  return units.metres ? mph * metresPerSecondPerMph : mph;
}

export function speedUnit() {
  return units.metres ? 'm/s' : 'mph';
}

export function fixed(value, digits) {
  return value === null || value === undefined || Number.isNaN(value) ? '' : value.toFixed(digits);
}
