// A drive, the same drive into a 10 mph wind at altitude, and a refused
// shot, through the package:  node example.js
'use strict';
const { createArcwell, ArcwellError } = require('./index.js');

(async () => {
  const arcwell = await createArcwell();
  const drive = { ballSpeed: 167, launch: 10.9, backSpin: 2686 };

  const still = arcwell.simulate(drive).result;
  console.log(`drive: carry ${still.carry.toFixed(1)} yd, total ${still.total.toFixed(1)} yd, ` +
              `apex ${still.apex_height.toFixed(1)} yd, ${still.hops} hops`);

  const windy = arcwell.simulate({ ...drive, windSpeed: 10, windFrom: 0, altitude: 5280,
                                   surface: 'soft-fairway' }, { path: true });
  console.log(`into the wind at 5280 ft: carry ${windy.result.carry.toFixed(1)} yd, ` +
              `${windy.path.t.length} path samples, at rest after ${windy.path.t.at(-1).toFixed(2)} s`);

  try {
    arcwell.simulate({ ...drive, ballSpeed: 250 });
  } catch (error) {
    if (!(error instanceof ArcwellError)) throw error;
    console.log(`refused (${error.kind}): ${error.message}`);
  }
})();
