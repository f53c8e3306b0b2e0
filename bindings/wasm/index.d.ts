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

export interface Result {
  units: Units;
  precision: Precision;
  carry: number; total: number; carryOffline: number; totalOffline: number;
  apexHeight: number; apexDistance: number;
  landingAngle: number; landingSpeed: number; landingSpin: number;
  hangTime: number; hops: number; roll: number; run: number;
  backSpin: number; sideSpin: number;
  temperature: number; humidity: number; altitude: number; latitude: number;
  windSpeed: number; windFrom: number;
  pressureSource: 'station' | 'sea-level' | 'standard-atmosphere';
  stationPressure: number; airDensity: number;
  surfaceId: number; surfaceName: string;
  // The 37 summary values of the C interface by name, in its own units.
  summary: Record<string, number>;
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
