// Types of the arcwell package (index.js).

export type Units = 'imperial' | 'metric';
export type Precision = 'exact' | 'fast' | 'reference';

// One shot by the model's input names, in the units of `units` (imperial
// mph, yd, ft, deg F, inHg; metric m/s, m, m, deg C, hPa; rpm and degrees in
// both). Exactly one spin form: backSpin (with sideSpin) or totalSpin with
// spinAxis. Inputs left out take the model's defaults; any spelling the
// model knows is accepted ("ball_speed", "ball-speed").
export interface ShotInput {
  units?: Units;
  ballSpeed: number;          // above 0, below 200 mph
  launch: number;             // deg above the horizontal, -90..90
  direction?: number;         // deg, right positive
  backSpin?: number;          // rpm
  sideSpin?: number;          // rpm, positive curves right
  totalSpin?: number;         // rpm
  spinAxis?: number;          // deg, positive tilted right
  temperature?: number;       // default 59 F (15 C)
  pressure?: number;          // station pressure; default the standard atmosphere
  seaLevelPressure?: number;  // the altimeter setting, instead of pressure
  humidity?: number;          // %, default 50
  altitude?: number;          // default 0
  latitude?: number;          // deg, default 40
  windSpeed?: number;         // at 33 ft (10 m), default 0
  windFrom?: number;          // deg: 0 into the face, 90 from the right, 180 behind
  surface?: string | number;  // a surface name ("firm-fairway") or id
  precision?: Precision;
}

// Launch to rest, in the result's units: x downrange, y offline (right
// positive), z height; phase 0 flight, 1 hop, 2 roll; hop n for hop n.
export interface ShotPath {
  t: Float64Array; x: Float64Array; y: Float64Array; z: Float64Array;
  speed: Float64Array; spin: Float64Array; phase: Int32Array; hop: Int32Array;
}

// The shot as `arcwell shot --json --raw` writes it, in the model's result
// schema (schema_version): snake_case names, units per the units block.
export interface Result {
  schema_version: number;
  units: { system: Units; result: Record<string, string> };
  precision: Precision;
  // The inputs the shot was simulated with, resolved (spin as back and side
  // spin, the pressure the air was computed from).
  inputs: {
    ball_speed: number; launch: number; direction: number; back_spin: number; side_spin: number;
    temperature: number; pressure: number; humidity: number; altitude: number; latitude: number;
    wind_speed: number; wind_from: number;
    pressure_source: 'station' | 'sea-level' | 'standard-atmosphere';
    surface: string; surface_id: number;
  };
  result: {
    carry: number; total: number; carry_offline: number; total_offline: number;
    apex_height: number; apex_distance: number;
    landing_angle: number; landing_speed: number; landing_spin: number;
    hang_time: number; hops: number; roll: number; run: number;
    station_pressure: number; air_density: number; surface_id: number;
    [name: string]: number;
  };
  // The 37 summary values of the C interface by name, in its own units.
  raw: Record<string, number>;
  path?: ShotPath;
}

export interface InputDescriptor {
  name: string; keyword: string; help: string;
  imperial: string | null; metric: string | null;  // units
  default: number | null;                          // imperial
  minimum: number | null; maximum: number | null;  // imperial
  minimumExclusive: boolean; maximumExclusive: boolean;
}

export interface Surface { id: number; name: string; description: string; }

export interface Arcwell {
  version: string;
  inputs: InputDescriptor[];
  surfaces: Surface[];
  // Throws ArcwellError for a shot the model refuses.
  simulate(input: ShotInput, settings?: { path?: boolean }): Result;
}

export interface TableFiles {
  aero: ArrayBuffer | Uint8Array;
  ground: ArrayBuffer | Uint8Array;
  surfaces?: ArrayBuffer | Uint8Array | string;
}

// tables: none for the tables the module carries, a base URL to fetch
// aero.bin, grnd.bin and surfaces.csv from, or their contents.
export function createArcwell(options?: { tables?: string | TableFiles }): Promise<Arcwell>;

export class ArcwellError extends Error {
  kind: 'out-of-range' | 'invalid-input' | 'data' | 'failed';
}
