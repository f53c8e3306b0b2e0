// Arcwell in JavaScript: the C++ API compiled to WebAssembly. One shot is an
// object of the model's inputs by name, in its units (imperial unless
// units: "metric"), checked by the same rules as every other front end; the
// result carries the model's named values, the 37 summary values and, when
// asked, the path.
//
//   const { createArcwell } = require('arcwell');
//   const arcwell = await createArcwell();                  // the tables it carries
//   const shot = arcwell.simulate({ ballSpeed: 167, launch: 10.9, backSpin: 2686 });
//   console.log(shot.carry.toFixed(1), 'yd');
//
// Works as a CommonJS module (Node, bundlers) and as a plain script in a
// page after arcwell-module.js, where it defines the global `Arcwell`.
(function (root, factory) {
  if (typeof module === 'object' && module.exports) {
    module.exports = factory(require('./arcwell-module.js'));
  } else {
    root.Arcwell = factory(root.createArcwellModule);
  }
})(typeof self !== 'undefined' ? self : this, function (createArcwellModule) {
  'use strict';

  // kind: "out-of-range" (a value beyond its limits), "invalid-input" (a
  // broken rule: an unknown input or surface, two spin forms), "data"
  // (tables that cannot be read) or "failed" (a check inside the shot).
  class ArcwellError extends Error {
    constructor(kind, message) {
      super(message);
      this.name = 'ArcwellError';
      this.kind = kind;
    }
  }

  function unwrap(out) {
    if (out && out.error) {
      throw new ArcwellError(out.error.kind, out.error.message);
    }
    return out;
  }

  // aero.bin, grnd.bin and surfaces.csv under a base URL; the names file
  // may be missing, as it may beside the native library.
  async function fetchTables(base) {
    const origin = typeof location !== 'undefined' ? location.href : undefined;
    const dir = new URL(base.endsWith('/') ? base : base + '/', origin);
    const get = async (name, optional) => {
      const response = await fetch(new URL(name, dir));
      if (!response.ok) {
        if (optional) return null;
        throw new ArcwellError('data', `cannot fetch ${new URL(name, dir)}: ${response.status}`);
      }
      return new Uint8Array(await response.arrayBuffer());
    };
    const [aero, ground, surfaces] =
      await Promise.all([get('aero.bin'), get('grnd.bin'), get('surfaces.csv', true)]);
    return { aero, ground, surfaces };
  }

  // options.tables: none for the tables the module carries; a base URL to
  // fetch them from; or their contents, { aero, ground, surfaces } (bytes,
  // surfaces optional and also accepted as text).
  async function createArcwell(options = {}) {
    const module = await createArcwellModule();
    let directory = '/arcwell';
    if (options.tables) {
      const tables = typeof options.tables === 'string'
        ? await fetchTables(options.tables) : options.tables;
      directory = '/tables';
      module.FS.mkdir(directory);
      module.FS.writeFile(directory + '/aero.bin', new Uint8Array(tables.aero));
      module.FS.writeFile(directory + '/grnd.bin', new Uint8Array(tables.ground));
      if (tables.surfaces != null) {
        module.FS.writeFile(directory + '/surfaces.csv', typeof tables.surfaces === 'string'
          ? tables.surfaces : new Uint8Array(tables.surfaces));
      }
    }
    const opened = unwrap(module.openTables(directory));
    return {
      version: module.version(),
      inputs: module.inputs(),
      surfaces: opened.surfaces,
      simulate(input, settings = {}) {
        return unwrap(module.simulate(input, Boolean(settings.path)));
      },
    };
  }

  return { createArcwell, ArcwellError };
});
