/* A C host: the whole call sequence of the library and its ownership rules.
 *
 *   Arcwell_initialize            once (optional: Arcwell initialises itself)
 *   emxInit_b_emxArray_struct1_T_1x1
 *   Arcwell ...                   once per shot; the path record is reused
 *   emxDestroy_b_emxArray_struct1_T_1x1
 *   Arcwell_terminate
 *
 * The host owns the summary and the path holder; the library grows the arrays
 * inside the path record, and the host releases them with the destroy call.
 * "aero.bin" and "grnd.bin" are read from the working directory: run this
 * program from the data/ directory. A failed check prints a report and aborts
 * the process; an input out of range prints two notices and returns with k1 = 0.
 */
#include <stdio.h>
#include <stdlib.h>

#include "Arcwell.h"

int main(int argc, char **argv) {
  /* A PGA Tour average drive unless the three launch values are given. */
  double ballMph = argc > 3 ? atof(argv[1]) : 167.0;
  double launchDeg = argc > 3 ? atof(argv[2]) : 10.9;
  double backSpinRpm = argc > 3 ? atof(argv[3]) : 2686.0;

  Arcwell_initialize();
  b_emxArray_struct1_T_1x1 path;
  emxInit_b_emxArray_struct1_T_1x1(&path);
  struct0_T s;

  Arcwell(ballMph, backSpinRpm, launchDeg, /* side angle */ 0.0,
          /* side spin */ 0.0, /* unused */ 0.0, /* deg F */ 59.0,
          /* inHg */ 29.92, /* % RH */ 50.0, /* ft */ 0.0, /* lat deg */ 40.0,
          /* unused */ 0.0, &s, path.data, path.size);

  if (s.k1 == 1.0) {
    const struct1_T *p = &path.data[0];
    printf("ball %.1f mph, launch %.1f deg, back spin %.0f rpm\n", ballMph,
           launchDeg, backSpinRpm);
    /* + 0.0 turns the -0 of a straight shot into 0 for printing */
    printf("carry        %7.1f yd   (offline %+.1f yd)\n", s.carryDist,
           s.carryOff + 0.0);
    printf("total        %7.1f yd   (offline %+.1f yd)\n", s.totalDist,
           s.totalOff + 0.0);
    printf("apex         %7.1f yd   at %.1f yd\n", s.apexHt, s.apexX);
    printf("landing      %7.1f deg  %.1f mph  %.0f rpm  after %.2f s\n",
           s.landAng, s.landSpd, s.landSpin, s.landTime);
    printf("hops         %7.0f      bounce %.1f yd, roll %.1f yd\n", s.nHops,
           s.bounceDist, s.rollDist);
    printf("path         %7d samples, rest at t = %.2f s\n", p->nPts,
           p->t->data[p->nPts - 1]);
  }

  emxDestroy_b_emxArray_struct1_T_1x1(path);
  Arcwell_terminate();
  return s.k1 == 1.0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
