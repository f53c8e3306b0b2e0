// A shot's launch as a launch monitor reports it: ball speed, launch angle,
// direction, total spin and spin axis (positive tilted right), from the back
// and side spin the session holds; and the club data the input carried.

export function totalSpin(shot) {
  return Math.hypot(shot.launch['back-spin'], shot.launch['side-spin']);
}

export function spinAxis(shot) {
  const { 'back-spin': back, 'side-spin': side } = shot.launch;
  return back === 0 && side === 0 ? 0 : (Math.atan2(side, back) * 180) / Math.PI;
}

// The club data keys any shot of the session has, in first-seen order: the
// input's clubData object ({"club-speed": 113, ...}), where it has one.
export function clubDataKeys(shots) {
  const keys = [];
  for (const shot of shots) {
    for (const key of Object.keys(shot.clubData || {})) if (!keys.includes(key)) keys.push(key);
  }
  return keys;
}

// "club-speed" -> "Club speed"
export function labelOf(key) {
  const words = key.replace(/([a-z])([A-Z])/g, '$1 $2').replace(/[-_]/g, ' ').toLowerCase();
  return words.charAt(0).toUpperCase() + words.slice(1);
}
