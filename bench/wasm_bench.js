// The WebAssembly module's cost per shot in Node, for the three clubs of
// the native benchmarks in both precisions, as shot_bench's BM_ShotPathOrNot
// times them natively (bench/wasm_vs_native.sh runs both and gives the ratios).
// Also the module's start (compile, instantiate, open the tables) and the
// cost of a shot with its path handed to JavaScript.
//
// Usage: node bench/wasm_bench.js PACKAGE_DIR [REPETITIONS]
// Prints one JSON object: {name: microseconds, ...}, medians of REPETITIONS.
'use strict';
const path = require('node:path');
const { performance } = require('node:perf_hooks');

const [packageDir, repetitions = '5'] = process.argv.slice(2);
const { createArcwell } = require(path.resolve(packageDir, 'index.js'));

const clubs = [
  ['driver', { ballSpeed: 167, launch: 10.9, backSpin: 2686 }],
  ['7iron', { ballSpeed: 120, launch: 16.3, backSpin: 7097 }],
  ['wedge', { ballSpeed: 102, launch: 24.2, backSpin: 9304 }],
];

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// Microseconds per call, over calls enough for 0.3 s after a warm-up.
function time(call) {
  for (let k = 0; k < 20; ++k) call();
  let n = 0;
  const start = performance.now();
  let now = start;
  while (now - start < 300) {
    call();
    ++n;
    now = performance.now();
  }
  return ((now - start) * 1000) / n;
}

(async () => {
  const startTimes = [];
  let arcwell;
  for (let k = 0; k < Number(repetitions); ++k) {
    const start = performance.now();
    arcwell = await createArcwell();
    startTimes.push((performance.now() - start) * 1000);
  }
  const runs = {};
  for (let k = 0; k < Number(repetitions); ++k) {
    for (const [name, input] of clubs) {
      for (const precision of ['exact', 'fast']) {
        const shot = { ...input, precision };
        (runs[`${name}/${precision}`] ??= []).push(time(() => arcwell.simulate(shot)));
        (runs[`${name}/${precision}/path`] ??= [])
          .push(time(() => arcwell.simulate(shot, { path: true })));
      }
    }
  }
  const out = { start: median(startTimes) };
  for (const [name, values] of Object.entries(runs)) out[name] = median(values);
  console.log(JSON.stringify(out));
})();
