// Okabe-Ito's eight colours, distinct under the common colour-vision
// deficiencies, crossed with three line patterns and three marker shapes, so
// that 24 shots (or clubs) stay told apart without relying on hue alone.
export const colours = ['#0072B2', '#E69F00', '#009E73', '#D55E00', '#56B4E9', '#CC79A7', '#000000', '#F0E442'];
const dashes = [null, [6, 3], [2, 2]];
const markers = ['circle', 'square', 'diamond'];

export function styleOf(index) {
  const round = Math.floor(index / colours.length) % dashes.length;
  return { colour: colours[index % colours.length], dash: dashes[round], marker: markers[round] };
}

// The style index of every shot: by club when the session names clubs (so a
// club keeps its colour), else by the shot's place.
export function styleIndices(shots) {
  const clubs = [];
  return shots.map((shot, i) => {
    if (!shot.club) return i;
    let k = clubs.indexOf(shot.club);
    if (k < 0) { clubs.push(shot.club); k = clubs.length - 1; }
    return k;
  });
}
