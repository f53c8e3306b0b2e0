/*
 * Arcwell for embedding: a plain C interface for hosts that bind C functions
 * (C#/Unity through P/Invoke, Go through cgo, Rust, Python's ctypes, game
 * engines), in libarcwell_embed.so. It is the C++ API's public shot model
 * behind C types:
 *
 *   - tables are opened from a directory (or found where the data are
 *     installed) and shared by any number of threads;
 *   - a shot takes a launch and its conditions (wind, surface and units
 *     included) and fills a result and, when the host asks, the path;
 *   - every call returns a status code; none aborts the process or prints.
 *     The message of the last failed call on the calling thread is
 *     aw_last_message().
 *
 * Records start with their own size, so that later versions may add fields at
 * the end while hosts built against an earlier header keep working: the
 * library reads a record up to the size it states, giving the fields past it
 * their defaults, and writes a result or path record no further than its size.
 * Always initialise a record with its init function before setting fields:
 * in C and C++ aw_launch_init(&launch) passes the size of the host's own
 * record (sizeof launch); a host binding the functions itself (P/Invoke,
 * ctypes, cgo) calls aw_launch_init_sized(&launch, size of its record).
 *
 * Conditions left NaN take their default in the record's units, so that a
 * host may choose the units after the init: aw_conditions_init leaves the
 * temperature NaN (59 F in imperial, 15 C in metric) and every other default
 * is the same number in both (50 % humidity, altitude 0, latitude 40, no
 * wind).
 *
 *   aw_tables* tables = NULL;
 *   if (aw_tables_open(NULL, &tables) != AW_OK) { puts(aw_last_message()); return 1; }
 *   aw_launch launch;   aw_launch_init(&launch);
 *   aw_conditions air;  aw_conditions_init(&air);
 *   aw_result result;   aw_result_init(&result);
 *   launch.ball_speed = 167.0; launch.launch = 10.9; launch.back_spin = 2686.0;
 *   air.wind_speed = 10.0; air.wind_from = 180.0;
 *   if (aw_simulate(tables, &launch, &air, &result, NULL) == AW_OK)
 *       printf("carry %.1f yd\n", result.carry);
 *   aw_tables_close(tables);
 *
 * The same from C# (P/Invoke), as a host declares it:
 *
 *   [StructLayout(LayoutKind.Sequential)] struct AwLaunch {
 *       public uint Size; public int SpinForm;
 *       public double BallSpeed, Launch, Direction, BackSpin, SideSpin, TotalSpin, SpinAxis; }
 *   [DllImport("arcwell_embed")] static extern int aw_tables_open(
 *       [MarshalAs(UnmanagedType.LPUTF8Str)] string directory, out IntPtr tables);
 *   [DllImport("arcwell_embed")] static extern void aw_launch_init_sized(ref AwLaunch launch,
 *       uint size);   // aw_launch_init_sized(ref l, (uint)Marshal.SizeOf<AwLaunch>())
 *   [DllImport("arcwell_embed")] static extern int aw_simulate(IntPtr tables,
 *       ref AwLaunch launch, ref AwConditions conditions, ref AwResult result, IntPtr path);
 *   [DllImport("arcwell_embed")] static extern IntPtr aw_last_message();
 *   // message: Marshal.PtrToStringUTF8(aw_last_message())
 *
 * Field types are fixed-width (int32_t, uint32_t, double) with natural
 * alignment, so the records lay out the same under every 64-bit ABI.
 */
#ifndef ARCWELL_EMBED_H
#define ARCWELL_EMBED_H

#include <stddef.h>
#include <stdint.h>

#if defined(ARCWELL_BUILDING_EMBED_LIBRARY)
#define AW_API __attribute__((visibility("default")))
#else
#define AW_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef enum aw_status {
    AW_OK = 0,
    AW_OUT_OF_RANGE = 1,  /* an input outside its limits: the shot is not simulated */
    AW_INVALID_INPUT = 2, /* a rule broken: a null or uninitialised record, an unknown
                             surface, an unknown units, precision or form code */
    AW_DATA_ERROR = 3,    /* the data files cannot be found, opened or read */
    AW_FAILED = 4,        /* a check inside the simulation failed */
    AW_NO_MEMORY = 5,
    AW_PATH_TOO_SMALL = 6 /* the result is complete; path->count says how many samples
                             the path needs, and none were written */
} aw_status;

typedef enum aw_units { AW_IMPERIAL = 0, AW_METRIC = 1 } aw_units;
typedef enum aw_precision { AW_EXACT = 0, AW_FAST = 1, AW_REFERENCE = 2 } aw_precision;
typedef enum aw_spin_form {
    AW_BACK_AND_SIDE_SPIN = 0, /* back_spin and side_spin */
    AW_TOTAL_SPIN_AND_AXIS = 1 /* total_spin and spin_axis */
} aw_spin_form;
typedef enum aw_pressure_form {
    AW_STANDARD_ATMOSPHERE = 0, /* from the altitude; pressure is not read */
    AW_STATION_PRESSURE = 1,    /* pressure is the local barometer reading */
    AW_SEA_LEVEL_PRESSURE = 2   /* pressure is the altimeter setting (sea-level value) */
} aw_pressure_form;
typedef enum aw_phase { AW_FLIGHT = 0, AW_HOP = 1, AW_ROLL = 2 } aw_phase;

/* Units of every field below follow aw_conditions.units: imperial mph, yd,
 * ft, deg F, inHg; metric m/s, m, m, deg C, hPa. Spin is rpm and angles are
 * degrees in both. Offline values and side spin are right positive. */

typedef struct aw_launch {
    uint32_t size;     /* sizeof(aw_launch) */
    int32_t spin_form; /* aw_spin_form */
    double ball_speed; /* above 0 and below 200 mph (89.4 m/s); 200 itself is refused */
    double launch;     /* deg above the horizontal, -90..90 */
    double direction;  /* deg, right positive, -90..90 */
    double back_spin;  /* rpm, at most 11,000 in magnitude */
    double side_spin;  /* rpm, positive curves right */
    double total_spin; /* rpm */
    double spin_axis;  /* deg, positive tilted right (curves right) */
} aw_launch;

typedef struct aw_conditions {
    uint32_t size;         /* sizeof(aw_conditions) */
    int32_t units;         /* aw_units, of the launch, the conditions and the result */
    int32_t precision;     /* aw_precision, AW_FAST by default; AW_EXACT is the C entry's arithmetic */
    int32_t pressure_form; /* aw_pressure_form */
    double temperature;    /* NaN (the init's) for the default: 59 F, 15 C */
    double pressure;       /* as pressure_form says; NaN (the init's) for none */
    double humidity;       /* % relative, default 50 */
    double altitude;       /* above sea level, default 0 */
    double latitude;       /* deg, default 40 */
    double wind_speed;     /* at 33 ft (10 m), default 0 */
    double wind_from;      /* deg: 0 into the golfer's face, 90 from the right, 180 behind */
    int32_t surface_id;    /* used when surface_name is NULL; default 5 */
    int32_t reserved0;
    const char* surface_name; /* a surface name ("firm-fairway"), or NULL for surface_id */
} aw_conditions;

typedef struct aw_result {
    uint32_t size;            /* sizeof(aw_result) */
    int32_t hops;
    double carry;             /* downrange to the first landing */
    double total;             /* downrange to rest */
    double carry_offline;     /* at the first landing */
    double total_offline;     /* at rest */
    double apex_height;
    double apex_distance;     /* downrange of the apex */
    double landing_angle;     /* deg below the horizontal */
    double landing_speed;
    double landing_spin;      /* rpm */
    double hang_time;         /* s */
    double roll;
    double run;               /* total - carry */
    double station_pressure;  /* the pressure the air was computed from */
    double air_density;       /* kg/m^3 */
    int32_t surface_id;
    int32_t pressure_source;  /* aw_pressure_form that made the pressure */
    int32_t units;            /* aw_units of this result */
    int32_t precision;        /* aw_precision that made it */
    double summary[37];       /* the 37 summary values in the C interface's order and units:
                                 AW_SUMMARY_NAMES, one name each */
} aw_result;

/* The names of aw_result.summary[0..36], the C interface's own, in order;
 * the units are the C interface's whatever the result's: mph, yd, deg, rpm,
 * s, save slideX (m). */
#define AW_SUMMARY_COUNT 37
#define AW_SUMMARY_NAMES                                                              \
    "k1", "launchSpd", "launchAng", "launchSpin", "totalDist", "carryDist", "apexHt",  \
        "landAng", "carryOff", "totalOff", "landIdx", "endIdx", "landSpd", "landSpin", \
        "landTime", "nHops", "hop1Dist", "bounceDist", "rollSpd", "rollSpin",          \
        "rollSpinNoSlip", "slideX", "rollDist", "apexX", "apexAng", "apexAngRatio",    \
        "runDist", "z085", "y085", "x085", "apexRatio085", "elevFromLandY",            \
        "elevFromLandX", "k34", "grndId", "k36", "totalEst"

/* Path arrays of this many samples hold every shot's path in practice: the
 * longest over a sweep of the inputs' limits (speed, launch, spin, wind,
 * every surface) had 422. A path that needs more is not written: the call
 * returns AW_PATH_TOO_SMALL with path->count set and the result complete, so
 * a host may also ask with capacity 0 first and allocate count. */
#define AW_PATH_CAPACITY 4096

/* Samples launch to rest in caller-owned arrays of `capacity` elements each;
 * any array pointer may be NULL when the host does not want that quantity. */
typedef struct aw_path {
    uint32_t size;     /* sizeof(aw_path) */
    uint32_t capacity; /* elements in each array */
    uint32_t count;    /* out: samples of the path */
    int32_t reserved0;
    double* t;         /* s since launch */
    double* x;         /* downrange */
    double* y;         /* offline, right positive */
    double* z;         /* height */
    double* speed;     /* over ground */
    double* spin;      /* rpm */
    int32_t* phase;    /* aw_phase */
    int32_t* hop;      /* 0 for the launch flight and the roll, n for hop n */
} aw_path;

typedef struct aw_tables aw_tables;

/* "MAJOR.MINOR.PATCH" of the library. */
AW_API const char* aw_version(void);

/* The message of the calling thread's last call that did not return AW_OK;
 * valid until that thread's next call. Never NULL. */
AW_API const char* aw_last_message(void);

/* Each sets the record's defaults, as far as `size` (the host's sizeof of the
 * record) reaches, and its size field to `size`. The macros pass the size of
 * the record as this header declares it. */
AW_API void aw_launch_init_sized(aw_launch* launch, uint32_t size);
AW_API void aw_conditions_init_sized(aw_conditions* conditions, uint32_t size);
AW_API void aw_result_init_sized(aw_result* result, uint32_t size);
AW_API void aw_path_init_sized(aw_path* path, uint32_t size);
#define aw_launch_init(launch) aw_launch_init_sized((launch), (uint32_t)sizeof *(launch))
#define aw_conditions_init(conditions) \
    aw_conditions_init_sized((conditions), (uint32_t)sizeof *(conditions))
#define aw_result_init(result) aw_result_init_sized((result), (uint32_t)sizeof *(result))
#define aw_path_init(path) aw_path_init_sized((path), (uint32_t)sizeof *(path))
/* The functions behind the names of the macros, for bindings written before
 * the sized forms: each takes the record to be this library's size. */
AW_API void(aw_launch_init)(aw_launch* launch);
AW_API void(aw_conditions_init)(aw_conditions* conditions);
AW_API void(aw_result_init)(aw_result* result);
AW_API void(aw_path_init)(aw_path* path);

/* Opens aero.bin and grnd.bin in `directory`, or, for NULL, in the installed
 * data (the ARCWELL_DATA environment variable, then the install prefix).
 * *tables is NULL unless AW_OK. */
AW_API aw_status aw_tables_open(const char* directory, aw_tables** tables);
/* NULL is allowed. No shot may be running on the tables. */
AW_API void aw_tables_close(aw_tables* tables);

/* Surfaces of the ground table: their number, and the id and name of the
 * one at `index` (the name is owned by the tables). */
AW_API int32_t aw_surface_count(const aw_tables* tables);
AW_API aw_status aw_surface(const aw_tables* tables, int32_t index, int32_t* id,
                            const char** name);

/* One shot. Safe to call from many threads at once on the same tables.
 * `path` may be NULL. On any status but AW_OK and AW_PATH_TOO_SMALL the
 * result holds zeros. */
AW_API aw_status aw_simulate(const aw_tables* tables, const aw_launch* launch,
                             const aw_conditions* conditions, aw_result* result, aw_path* path);

#ifdef __cplusplus
}
#endif

#endif /* ARCWELL_EMBED_H */
