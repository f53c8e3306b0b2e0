// The model's result fields as the session carries them (keyword, label,
// unit in yards and in metres, decimals): every table, tile and panel takes a
// result's label, unit and rounding from here, so that the page says what
// the program, the server and Python say. Values come in the page's imperial
// units; the unit switches only redraw them.
import { distance, height, heightUnit, speed, units, fixed } from 'range/units.js';

let fields = [];

export function useResultFields(list) {
  fields = list || [];
}

export function resultField(keyword) {
  const field = fields.find((f) => f.keyword === keyword);
  if (!field) throw new Error(`no result field ${keyword} in the session`);
  return field;
}

// The page draws heights with its own switch (feet or yards).
const heights = new Set(['apex_height']);

// "Carry offline": the model's label as a heading.
export function resultLabel(keyword) {
  const { label } = resultField(keyword);
  return label.charAt(0).toUpperCase() + label.slice(1);
}

export function resultUnit(keyword) {
  const field = resultField(keyword);
  if (heights.has(keyword)) return heightUnit();
  return units.metres ? field.metricUnit : field.unit;
}

// A value (page units) in the chosen units, rounded as the model rounds it.
export function shownValue(keyword, value) {
  const field = resultField(keyword);
  const v = heights.has(keyword) ? height(value)
    : field.unit === 'yd' ? distance(value) : field.unit === 'mph' ? speed(value) : value;
  return fixed(v, field.decimals);
}

// A heading with its unit: "Carry (yd)", "Carry SD (yd)", "Hops".
export function resultHeading(keyword, suffix = '') {
  const unit = resultUnit(keyword);
  return unit ? `${resultLabel(keyword)}${suffix} (${unit})` : `${resultLabel(keyword)}${suffix}`;
}
