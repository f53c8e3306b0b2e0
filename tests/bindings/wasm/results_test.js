// The WebAssembly module against the native program: the same shots in Node
// and through `arcwell shot --json` give the same numbers, and the same
// refusals with the same messages; tables fetched from a URL or given as
// bytes give the same shots as the tables the module carries. The module's
// libm is musl's, which differs from glibc's in the last bit for some
// arguments (atan2 for about one in six, pow(x, 0.2) for one in a thousand),
// so the numbers agree to the last bit only where no such call lies
// upstream: most of them (the test prints how many). The exact precision
// differs by a few units in the last place at most (held to 1e-12); the
// fast one, whose adaptive steps carry a last-bit difference further, within
// 1e-9 of the larger magnitude (or of 1, for values below 1: a slide of
// 0.02 m, a roll speed of 1e-8 mph, where a relative bound means nothing).
//
// Usage: node results_test.js ARCWELL DATA_DIR PACKAGE_DIR
'use strict';
const assert = require('node:assert/strict');
const { execFileSync, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

const [arcwell, data, packageDir] = process.argv.slice(2);
const { createArcwell, ArcwellError } = require(path.resolve(packageDir, 'index.js'));

// camelCase input name -> the program's flag, from the model's own list
function flagsOf(input, descriptors) {
  const flags = [];
  for (const [name, value] of Object.entries(input)) {
    const d = descriptors.find((x) => x.name === name);
    flags.push('--' + d.keyword.replaceAll('_', '-'), String(value));
  }
  return flags;
}

function native(input, descriptors) {
  const out = execFileSync(arcwell, ['shot', '--json', '--raw', '--data', data,
                                     ...flagsOf(input, descriptors)]);
  return JSON.parse(out);
}

const drive = { ballSpeed: 167, launch: 10.9, backSpin: 2686 };
// A fast shot whose steps the last bit of any input or libm result reorders.
// The fast flight's step sizes follow the error estimate alone, and on this
// wedge a one-ulp change grows from step to step: the module's cosine gives
// the launch velocity one ulp apart from glibc's, and the step sizes then
// differ by 3 ulps at the fifth step and 4e-3 by the forty-second. Natively
// too, ball speed 102 mph and its neighbours one ulp either side give carries
// 136.1023, 136.1031 and 136.1051 yd, and wind 8 mph and its next double
// 136.1023 and 136.1020. So the shot is held to what such a reordering of the
// steps allows: 1e-3 relative (its spin at rest moved 4e-4), the same hop
// count and its sample indices within 10 (a few steps more or fewer: on the
// refit tables its landing is sample 75 in wasm against 82 native). The two
// elevations read at the sample 30 after the apex name no point of the path
// but a sample: one step more or fewer before it moves them by degrees
// (83.0 against 79.2 once the fast flights took larger steps), so of those
// only that both are defined or neither is. The others stay at 1e-9.
const lastBitSensitive = Symbol('last-bit sensitive');
const sampleIndices = new Set(['raw.landIdx', 'raw.endIdx']);
const atSampleIndex = new Set(['raw.elevFromLandY', 'raw.elevFromLandX']);
// On the refit tables the fast drive in the rough flies within 1e-9 of the
// native library, but its bounce and roll part by up to 1.1e-8 relative (roll
// speed, roll spin), where the previous tables kept them within 1e-9: held to
// 1e-7.
const rollSensitive = Symbol('roll sensitive');
const shots = [];
for (const precision of ['fast', 'exact']) {
  shots.push(
    { ...drive, precision },
    { ...drive, precision, windSpeed: 15, windFrom: 200, altitude: 5280 },
    { ...drive, precision, sideSpin: -900, direction: 2, surface: 'rough', humidity: 90,
      [rollSensitive]: precision === 'fast' },
    { ballSpeed: 120, launch: 16.3, totalSpin: 7097, spinAxis: -6, precision, surface: 'soft-fairway',
      temperature: 95, seaLevelPressure: 30.2, altitude: 2000 },
    { ballSpeed: 102, launch: 24.2, backSpin: 9304, precision, surface: 'tournament-green',
      windSpeed: 8, windFrom: 90, pressure: 28.5, [lastBitSensitive]: precision === 'fast' },
    { units: 'metric', ballSpeed: 35, launch: 30, backSpin: 9800, precision, surface: 'bunker',
      temperature: 5, latitude: 60 },
    { ballSpeed: 60, launch: 3, backSpin: 1200, precision, surface: 'fringe' },
    { ballSpeed: 150, launch: 12, backSpin: 3200, precision, surface: 'tee', windSpeed: 25,
      windFrom: 0 },
  );
}

// 0 for bit-equal values; otherwise the difference relative to the larger
// magnitude, or to 1 below 1.
function difference(a, b) {
  if (Object.is(a, b)) return 0;
  return Math.abs(a - b) / Math.max(Math.abs(a), Math.abs(b), 1);
}

(async () => {
  const module = await createArcwell();
  const descriptors = module.inputs;
  const tally = { exact: { compared: 0, identical: 0, worst: 0 },
                  fast: { compared: 0, identical: 0, worst: 0 } };
  for (const input of shots) {
    const mine = module.simulate(input);
    const theirs = native(input, descriptors);
    // the same document, but for the data directory it names
    assert.deepEqual(Object.keys(mine).filter((k) => k !== 'raw'),
                     Object.keys(theirs).filter((k) => k !== 'data' && k !== 'raw'));
    assert.equal(mine.precision, input.precision);
    assert.equal(mine.schema_version, theirs.schema_version);
    assert.deepEqual(mine.units.result, theirs.units.result);
    assert.deepEqual(Object.keys(mine.result), Object.keys(theirs.result));
    assert.equal(mine.inputs.surface, theirs.inputs.surface);
    assert.equal(mine.inputs.pressure_source, theirs.inputs.pressure_source);
    const pairs = [];
    for (const block of ['result', 'inputs', 'raw']) {
      for (const [name, value] of Object.entries(theirs[block])) {
        if (typeof value === 'number') pairs.push([`${block}.${name}`, mine[block][name], value]);
      }
    }
    for (const [name, a, b] of pairs) {
      const d = difference(a, b);
      const t = tally[input.precision];
      t.compared += 1;
      t.identical += d === 0 ? 1 : 0;
      t.worst = Math.max(t.worst, d);
      const what = `${JSON.stringify(input)}: ${name} is ${a} in wasm, ${b} native`;
      if (input[lastBitSensitive] && atSampleIndex.has(name)) {
        assert.equal(Number.isNaN(a), Number.isNaN(b), what);
        continue;
      }
      if (input[lastBitSensitive] && sampleIndices.has(name)) {
        assert.ok(Math.abs(a - b) <= 10, what);
        continue;
      }
      if (input[lastBitSensitive] && Number.isInteger(b) && Number.isInteger(a)) {
        assert.equal(a, b, what);
        continue;
      }
      const bound = input.precision === 'exact' ? 1e-12
        : input[lastBitSensitive] ? 1e-3 : input[rollSensitive] ? 1e-7 : 1e-9;
      assert.ok(d <= bound, what);
    }
  }
  for (const [precision, t] of Object.entries(tally)) {
    console.log(`${precision}: ${t.compared} values of ${shots.length / 2} shots, ` +
                `${t.identical} bit-identical, largest difference ${t.worst.toExponential(2)}`);
  }

  // Refusals: the kind the model gives, the program's message and exit status 2.
  const refused = [
    [{ ...drive, ballSpeed: 250 }, 'out-of-range'],
    [{ ...drive, altitude: 20000 }, 'out-of-range'],
    [{ ...drive, surface: 'moon-dust' }, 'invalid-input'],
    [{ ...drive, totalSpin: 3000, spinAxis: 2 }, 'invalid-input'],
  ];
  for (const [input, kind] of refused) {
    const run = spawnSync(arcwell, ['shot', '--data', data, ...flagsOf(input, descriptors)]);
    assert.equal(run.status, 2, JSON.stringify(input));
    assert.throws(() => module.simulate(input), (error) => {
      assert.ok(error instanceof ArcwellError);
      assert.equal(error.kind, kind);
      assert.equal('arcwell: ' + error.message, run.stderr.toString().trim());
      return true;
    });
  }
  // What only the JavaScript side can get wrong.
  assert.throws(() => module.simulate({ ...drive, ballSpeeed: 160 }), /unknown input 'ballSpeeed'/);
  assert.throws(() => module.simulate({ ...drive, launch: '10' }), /launch must be a number/);
  for (const notAShot of [null, undefined, 167, [167, 10.9]]) {
    assert.throws(() => module.simulate(notAShot), /a shot is an object of inputs by name/);
  }
  assert.equal(module.simulate({ ball_speed: 167, launch: 10.9, back_spin: 2686 }).result.carry,
               module.simulate(drive).result.carry);

  // The path in the result's units, launch to rest.
  const shot = module.simulate({ ...drive, units: 'metric', ballSpeed: 74.65 }, { path: true });
  const n = shot.path.t.length;
  assert.equal(n, shot.raw.endIdx);
  assert.ok(Math.abs(shot.path.x[n - 1] - shot.result.total) < 1e-9 * shot.result.total);
  assert.deepEqual([shot.path.phase[0], shot.path.phase[n - 1]], [0, 2]);
  console.log('refusals and paths: ok');

  // The tables from a URL (a loopback server of the data directory that
  // stops with the test) and from bytes give the carried tables' shots; a
  // missing file is a data error naming it.
  const server = http.createServer((request, response) => {
    const file = path.join(data, path.basename(request.url));
    if (!request.url.startsWith('/data/') || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200).end(fs.readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  try {
    const base = `http://127.0.0.1:${server.address().port}/data`;
    const fetched = await createArcwell({ tables: base });
    const given = await createArcwell({ tables: {
      aero: fs.readFileSync(path.join(data, 'aero.bin')),
      ground: fs.readFileSync(path.join(data, 'grnd.bin')),
      surfaces: fs.readFileSync(path.join(data, 'surfaces.csv'), 'utf8') } });
    const soft = { ...drive, surface: 'soft-fairway' };
    assert.deepEqual(fetched.simulate(soft), module.simulate(soft));
    assert.deepEqual(given.simulate(soft), module.simulate(soft));
    assert.deepEqual(fetched.surfaces, module.surfaces);
    await assert.rejects(createArcwell({ tables: `http://127.0.0.1:${server.address().port}/none/` }),
      (error) => error instanceof ArcwellError && error.kind === 'data' &&
                 /none\/aero\.bin: 404/.test(error.message));
  } finally {
    server.close();
  }
  console.log('tables from a URL and from bytes: ok');
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
