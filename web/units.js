// Distances come in yards; metres use the library's own metre of 3.2808 ft.
const yardsPerMetre = 1.0936000000000001;

export const units = { metres: false };

export function distance(yards) {
  return units.metres ? yards / yardsPerMetre : yards;
}

export function yardsOf(shown) {
  return units.metres ? shown * yardsPerMetre : shown;
}

export function distanceUnit() {
  return units.metres ? 'm' : 'yd';
}

export function fixed(value, digits) {
  return value === null || value === undefined || Number.isNaN(value) ? '' : value.toFixed(digits);
}
