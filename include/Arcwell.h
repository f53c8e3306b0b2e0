/*
 * Arcwell: golf shot simulation from launch to rest, C interface.
 *
 * One call of Arcwell() simulates one shot and fills a 37-value summary and a
 * sample-by-sample path. The host owns both output records; the dynamic arrays
 * inside the path record are grown by the library and released by the host with
 * the emx* functions below. Calls must not overlap: the library keeps one
 * process-wide table of open files. Both data files, "aero.bin" and "grnd.bin",
 * are read from the working directory on every call.
 *
 * Failures are fail-fast: a failed run-time check writes a report to standard
 * error (a routine's own error writes its message to standard output first) and
 * aborts the process. The one condition that returns is an input out of range:
 * two notices on standard output, all-zero summary, a one-sample path of zeros.
 *
 * Units at this interface: mph, rpm, degrees, degrees Fahrenheit, inches of
 * mercury, percent, feet; the path holds positions in yards, times in seconds
 * and every other quantity in SI units.
 *
 * Valid C99 and C++.
 */
#ifndef ARCWELL_H
#define ARCWELL_H

#include <stdbool.h>
#include <stdint.h>

#if defined(ARCWELL_BUILDING_LIBRARY)
#define ARCWELL_API __attribute__((visibility("default")))
#else
#define ARCWELL_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef double real_T;
typedef int32_t int32_T;
typedef bool boolean_T;
typedef char char_T;

/* Dynamic arrays: column-major, `size` holds numDimensions extents, capacity in
 * elements. canFreeData is false for a wrapper around the caller's memory. */
typedef struct emxArray_real_T {
  real_T *data;
  int32_T *size;
  int32_T allocatedSize;
  int32_T numDimensions;
  boolean_T canFreeData;
} emxArray_real_T;

typedef struct emxArray_int32_T {
  int32_T *data;
  int32_T *size;
  int32_T allocatedSize;
  int32_T numDimensions;
  boolean_T canFreeData;
} emxArray_int32_T;

typedef struct emxArray_boolean_T {
  boolean_T *data;
  int32_T *size;
  int32_T allocatedSize;
  int32_T numDimensions;
  boolean_T canFreeData;
} emxArray_boolean_T;

typedef struct emxArray_char_T {
  char_T *data;
  int32_T *size;
  int32_T allocatedSize;
  int32_T numDimensions;
  boolean_T canFreeData;
} emxArray_char_T;

/* Shot summary. Speeds in mph, angles in degrees, spins in rpm, distances in
 * yards unless noted. Offline values are positive to the right of the target. */
typedef struct struct0_T {
  real_T k1;             /* 1 after a completed shot, 0 after the out-of-range return */
  real_T launchSpd;      /* mph, signed */
  real_T launchAng;      /* deg */
  real_T launchSpin;     /* rpm, positive for back spin */
  real_T totalDist;      /* yd downrange, launch to rest */
  real_T carryDist;      /* yd downrange, launch to first landing */
  real_T apexHt;         /* yd, greatest height */
  real_T landAng;        /* deg, magnitude at first landing */
  real_T carryOff;       /* yd offline at first landing, right positive */
  real_T totalOff;       /* yd offline at rest, right positive */
  real_T landIdx;        /* path index (from 1) of the first landing */
  real_T endIdx;         /* path index of the last sample */
  real_T landSpd;        /* mph at first landing, signed */
  real_T landSpin;       /* rpm at first landing, signed */
  real_T landTime;       /* s, time of first landing */
  real_T nHops;          /* number of hops */
  real_T hop1Dist;       /* yd, first hop along the landing direction */
  real_T bounceDist;     /* yd, first to last landing along the landing direction */
  real_T rollSpd;        /* mph, horizontal speed at the start of the roll */
  real_T rollSpin;       /* rpm at the start of the roll, signed */
  real_T rollSpinNoSlip; /* rpm of rolling without sliding at the roll-start speed */
  real_T slideX;         /* m (not yd), downrange part of the slide at the roll start */
  real_T rollDist;       /* yd along the roll direction */
  real_T apexX;          /* yd downrange of the apex */
  real_T apexAng;        /* deg, apex elevation seen from the launch point; NaN when apexHt
                            and apexX are both 0 (0 / 0) */
  real_T apexAngRatio;   /* apexAng / launchAng; +-inf or NaN at launch angle 0, NaN with
                            apexAng: a ratio with nothing to compare */
  real_T runDist;        /* yd, totalDist - carryDist */
  real_T z085;           /* yd, height 0.85 s after launch */
  real_T y085;           /* yd, y 0.85 s after launch, positive to the left */
  real_T x085;           /* yd, x 0.85 s after launch */
  real_T apexRatio085;   /* apexHt / z085; +inf for a flight shorter than 0.85 s (z085 is 0
                            then), NaN when apexHt is 0 as well */
  real_T elevFromLandY;  /* deg; NaN when fewer than 30 samples follow the apex, or when the
                            sample 30 after it is on the ground at the landing's y (0 / 0) */
  real_T elevFromLandX;  /* deg; NaN when fewer than 30 samples follow the apex, or when the
                            sample 30 after it is on the ground at the landing's x (0 / 0) */
  real_T k34;            /* 1 */
  real_T grndId;         /* id of the ground row used, 5 */
  real_T k36;            /* 90 */
  real_T totalEst;       /* yd, total estimated from landing angle and carry */
} struct0_T;

/* Path record: one column per sample, extents [1 nPts], global frame (x
 * downrange, y left, z up), positions in yards. */
typedef struct struct1_T {
  real_T aeroAngle; /* rad, orientation of the aero table of the launch flight */
  int32_T nPts;     /* number of samples */
  emxArray_real_T *t;      /* s */
  emxArray_real_T *x;      /* yd */
  emxArray_real_T *y;      /* yd */
  emxArray_real_T *z;      /* yd */
  emxArray_real_T *xd;     /* m/s */
  emxArray_real_T *yd;     /* m/s */
  emxArray_real_T *zd;     /* m/s */
  emxArray_real_T *xdd;    /* m/s^2 */
  emxArray_real_T *ydd;    /* m/s^2 */
  emxArray_real_T *zdd;    /* m/s^2 */
  emxArray_real_T *tx;     /* rad */
  emxArray_real_T *ty;     /* rad */
  emxArray_real_T *tz;     /* rad */
  emxArray_real_T *txd;    /* rad/s */
  emxArray_real_T *tyd;    /* rad/s */
  emxArray_real_T *tzd;    /* rad/s */
  emxArray_real_T *txdd;   /* rad/s^2 */
  emxArray_real_T *tydd;   /* rad/s^2 */
  emxArray_real_T *tzdd;   /* rad/s^2 */
  emxArray_real_T *spd;    /* m/s */
  emxArray_real_T *spdRel; /* m/s, relative to the air */
  emxArray_real_T *spn;    /* rad/s */
  emxArray_real_T *cl;
  emxArray_real_T *cd;
  emxArray_real_T *cm;
  emxArray_real_T *srp;
  emxArray_real_T *re;
  emxArray_real_T *elev;   /* rad, elevation of the velocity */
} struct1_T;

/* The host's holder of the one path record: size is [0 0] (empty) or [1 1]. */
typedef struct b_emxArray_struct1_T_1x1 {
  struct1_T data[1];
  int32_T size[2];
} b_emxArray_struct1_T_1x1;

/* Flight record, flight frame (global after rotation back). */
typedef struct struct_T {
  int32_T nPts;
  emxArray_real_T *t;
  emxArray_real_T *x;
  emxArray_real_T *y;
  emxArray_real_T *z;
  emxArray_real_T *xd;
  emxArray_real_T *yd;
  emxArray_real_T *zd;
  emxArray_real_T *xdd;
  emxArray_real_T *ydd;
  emxArray_real_T *zdd;
  emxArray_real_T *tx;
  emxArray_real_T *ty;
  emxArray_real_T *tz;
  emxArray_real_T *txd;
  emxArray_real_T *tyd;
  emxArray_real_T *tzd;
  emxArray_real_T *txdd;
  emxArray_real_T *tydd;
  emxArray_real_T *tzdd;
  emxArray_real_T *spd;
  emxArray_real_T *spdRel;
  emxArray_real_T *spn;
  emxArray_real_T *cl;
  emxArray_real_T *cd;
  emxArray_real_T *cm;
  emxArray_real_T *srp;
  emxArray_real_T *re;
  real_T aeroAngle; /* rad */
  real_T zMax;      /* m */
  real_T carry;     /* m */
} struct_T;

/* Aero table record: grids nRows x nCols, column-major. */
typedef struct struct_T1 {
  real_T tag;
  real_T srpA;
  real_T srpB;
  real_T nRows;
  real_T nCols;
  emxArray_real_T *srpStar;
  emxArray_real_T *re;
  emxArray_real_T *cl;
  emxArray_real_T *cd;
  emxArray_real_T *cm;
  real_T reMin;
  real_T reMax;
  real_T srpStarMin;
  real_T srpStarMax;
} struct_T1;

/* The flight's own copy of an aero table record; same fields as struct_T1. */
typedef struct captured_var {
  real_T tag;
  real_T srpA;
  real_T srpB;
  real_T nRows;
  real_T nCols;
  emxArray_real_T *srpStar;
  emxArray_real_T *re;
  emxArray_real_T *cl;
  emxArray_real_T *cd;
  emxArray_real_T *cm;
  real_T reMin;
  real_T reMax;
  real_T srpStarMin;
  real_T srpStarMax;
} captured_var;

/* Bounce record, bounce frame (x along the motion, y into the ground). */
typedef struct struct_T2 {
  real_T nPts;
  emxArray_real_T *t;
  emxArray_real_T *x;
  emxArray_real_T *y;
  emxArray_real_T *xd;
  emxArray_real_T *yd;
  emxArray_real_T *xdd;
  emxArray_real_T *ydd;
  emxArray_real_T *tz;
  emxArray_real_T *tzd;
  emxArray_real_T *tzdd;
  emxArray_real_T *spd;
  emxArray_real_T *ang;
  emxArray_real_T *fx;
  emxArray_real_T *fy;
} struct_T2;

/* A check site that indexes an array. Only lineNo, aName and fName are printed. */
typedef struct rtBoundsCheckInfo {
  int32_T iFirst;
  int32_T iLast;
  int32_T lineNo;
  int32_T colNo;
  const char *aName; /* array name, may be empty */
  const char *fName; /* routine name */
  const char *pName; /* source unit */
  int32_T checkKind;
} rtBoundsCheckInfo;

/* Entry and life cycle.
 *
 * Arcwell takes the out-of-range return (the two notices on standard output,
 * k1 = 0, a path of one sample of zeros) for a ball speed of 200 mph or more
 * or of -200 mph or less, back spin above 11000 rpm or side spin above
 * 100,000 rpm in magnitude, an altitude beyond 100,000 ft either way, a
 * station pressure above 100 inHg, or an input it reads that is not finite.
 * The bounds on negative speed, side spin, altitude and pressure lie far
 * outside any golf shot; beyond them the flight integrates without end or the
 * shot fills with inf and NaN.
 *
 * Any other failed check prints its report and aborts the process. Three
 * checks mend what would otherwise never end or end in garbage, each
 * reported at its routine and line: the flight's bound of 100000 steps
 * (awTrajectory; a shot takes a few hundred), an impact's bound of 10 s of
 * simulated contact (odeRK4; a ball leaves or rests in any shipped ground
 * within 0.1 s), and the check of a completed shot (requireFiniteShot): no
 * value that is not finite other than the summary ratios documented as inf
 * or NaN above (apexAng, apexAngRatio, apexRatio085, elevFromLandY,
 * elevFromLandX); every path value of a completed shot is finite. */
ARCWELL_API void Arcwell(real_T ballSpdMph, real_T backSpinRpm, real_T launchAngDeg,
                         real_T sideAngDeg, real_T sideSpinRpm, real_T in6, real_T tempF,
                         real_T pressInHg, real_T rhPct, real_T altFt, real_T latDeg,
                         real_T angDeg, struct0_T *summary, struct1_T path0_data[1],
                         int32_T path0_size[2]);
ARCWELL_API void Arcwell_initialize(void);
ARCWELL_API void Arcwell_terminate(void);

/* Dynamic arrays. */
ARCWELL_API void emxInit_real_T(emxArray_real_T **pEmxArray, int32_T numDimensions);
ARCWELL_API void emxInit_int32_T(emxArray_int32_T **pEmxArray);
ARCWELL_API void emxInit_boolean_T(emxArray_boolean_T **pEmxArray);
ARCWELL_API void emxInit_char_T(emxArray_char_T **pEmxArray);
ARCWELL_API void emxFree_real_T(emxArray_real_T **pEmxArray);
ARCWELL_API void emxFree_int32_T(emxArray_int32_T **pEmxArray);
ARCWELL_API void emxFree_boolean_T(emxArray_boolean_T **pEmxArray);
ARCWELL_API void emxFree_char_T(emxArray_char_T **pEmxArray);
ARCWELL_API void emxEnsureCapacity_real_T(emxArray_real_T *emxArray, int32_T oldNumel);
ARCWELL_API void emxEnsureCapacity_int32_T(emxArray_int32_T *emxArray, int32_T oldNumel);
ARCWELL_API void emxEnsureCapacity_boolean_T(emxArray_boolean_T *emxArray, int32_T oldNumel);
ARCWELL_API void emxEnsureCapacity_char_T(emxArray_char_T *emxArray, int32_T oldNumel);
ARCWELL_API void emxCopy_real_T(emxArray_real_T **dst, emxArray_real_T *const *src);
ARCWELL_API emxArray_real_T *emxCreate_real_T(int32_T rows, int32_T cols);
ARCWELL_API emxArray_real_T *emxCreateND_real_T(int32_T numDimensions, const int32_T *size);
ARCWELL_API emxArray_real_T *emxCreateWrapper_real_T(real_T *data, int32_T rows, int32_T cols);
ARCWELL_API emxArray_real_T *emxCreateWrapperND_real_T(real_T *data, int32_T numDimensions,
                                                       const int32_T *size);
ARCWELL_API void emxDestroyArray_real_T(emxArray_real_T *emxArray);

/* Records of dynamic arrays: arrays handled in field order, scalars left alone
 * by init and free, copied by value by copy. */
ARCWELL_API void emxInitStruct_struct1_T(struct1_T *pStruct);
ARCWELL_API void emxInitStruct_struct_T(struct_T *pStruct);
ARCWELL_API void emxInitStruct_struct_T1(struct_T1 *pStruct);
ARCWELL_API void emxInitStruct_struct_T2(struct_T2 *pStruct);
ARCWELL_API void emxInitStruct_captured_var(captured_var *pStruct);
ARCWELL_API void emxFreeStruct_struct1_T(struct1_T *pStruct);
ARCWELL_API void emxFreeStruct_struct_T(struct_T *pStruct);
ARCWELL_API void emxFreeStruct_struct_T1(struct_T1 *pStruct);
ARCWELL_API void emxFreeStruct_struct_T2(struct_T2 *pStruct);
ARCWELL_API void emxFreeStruct_captured_var(captured_var *pStruct);
ARCWELL_API void emxCopyStruct_struct1_T(struct1_T *dst, const struct1_T *src);
ARCWELL_API void emxCopyStruct_struct_T(struct_T *dst, const struct_T *src);
ARCWELL_API void emxCopyStruct_struct_T1(struct_T1 *dst, const struct_T1 *src);

/* The bounded path record array. */
ARCWELL_API void emxInit_struct1_T_1x1(b_emxArray_struct1_T_1x1 *pEmxArray);
ARCWELL_API void emxInit_b_emxArray_struct1_T_1x1(b_emxArray_struct1_T_1x1 *pEmxArray);
ARCWELL_API void emxFree_struct1_T_1x1(b_emxArray_struct1_T_1x1 *pEmxArray);
ARCWELL_API void emxDestroy_b_emxArray_struct1_T_1x1(b_emxArray_struct1_T_1x1 emxArray);
ARCWELL_API void emxExpand_struct1_T_1x1(struct1_T data[1], int32_T fromIndex, int32_T toIndex);
ARCWELL_API void emxTrim_struct1_T_1x1(struct1_T data[1], int32_T fromIndex, int32_T toIndex);
ARCWELL_API void emxEnsureCapacity_struct1_T(struct1_T data[1], const int32_T size[2],
                                             int32_T oldNumel);

/* Reporters: write the report to standard error and abort, except
 * rtReportErrorLocation and rtIsNullOrEmptyString, which return. */
ARCWELL_API void rtErrorWithMessageID(const char *routine, int32_T line);
ARCWELL_API void b_rtErrorWithMessageID(const char *routine, int32_T line);
ARCWELL_API void c_rtErrorWithMessageID(const char *routine, int32_T line);
ARCWELL_API void d_rtErrorWithMessageID(const char *routine, int32_T line);
ARCWELL_API void g_rtErrorWithMessageID(const char *routine, int32_T line);
ARCWELL_API void t_rtErrorWithMessageID(const char *function, const char *routine, int32_T line);
ARCWELL_API void rtDynamicBoundsError(int32_T index, int32_T lowBound, int32_T highBound,
                                      const rtBoundsCheckInfo *site);
ARCWELL_API void rtReportErrorLocation(const char *routine, int32_T line);
ARCWELL_API boolean_T rtIsNullOrEmptyString(const char *text);

/* Numeric functions with defined treatment of non-finite values. */
ARCWELL_API real_T rt_atan2d_snf(real_T y, real_T x);
ARCWELL_API real_T rt_powd_snf(real_T base, real_T exponent);
ARCWELL_API real_T rt_roundd_snf(real_T u);

#ifdef __cplusplus
}
#endif

#endif /* ARCWELL_H */
