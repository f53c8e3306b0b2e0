/* A host written in C, linked to the shared library only: initialise, one
 * out-of-range call, destroy. It checks the notices on standard output byte for
 * byte, the all-zero summary and the one-sample path of zeros, also when the
 * path record held a longer path before. Writes its own small data files into
 * the working directory, because the library reads them even for a shot it
 * then refuses. */
#define _POSIX_C_SOURCE 200809L

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "Arcwell.h"

static int failures = 0;

#define CHECK(condition)                                                       \
  do {                                                                         \
    if (!(condition)) {                                                        \
      fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__,         \
              #condition);                                                     \
      ++failures;                                                              \
    }                                                                          \
  } while (0)

static void putInt32(FILE *file, int32_t value) {
  unsigned char bytes[4];
  uint32_t bits = (uint32_t)value;
  for (int k = 0; k < 4; ++k) bytes[k] = (unsigned char)(bits >> (8 * k));
  fwrite(bytes, 1, 4, file);
}

static void putDouble(FILE *file, double value) {
  unsigned char bytes[8];
  uint64_t bits;
  memcpy(&bits, &value, 8);
  for (int k = 0; k < 8; ++k) bytes[k] = (unsigned char)(bits >> (8 * k));
  fwrite(bytes, 1, 8, file);
}

static void writeDataFiles(void) {
  FILE *ground = fopen("grnd.bin", "wb");
  putInt32(ground, 8);
  for (int row = 0; row < 8; ++row) putInt32(ground, row + 1);
  for (int column = 0; column < 7; ++column)
    for (int row = 0; row < 8; ++row) putDouble(ground, 1.0 + column);
  fclose(ground);

  FILE *aero = fopen("aero.bin", "wb");
  fwrite("abc", 1, 3, aero);
  putDouble(aero, 0.0);
  putDouble(aero, 1.0);
  for (int table = 0; table < 2; ++table) {
    putInt32(aero, 2);
    putInt32(aero, 2);
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) {
        putDouble(aero, 0.5 * j);      /* srpStar */
        putDouble(aero, 1e4 + 2e5 * i); /* re */
        putDouble(aero, 0.2);          /* cl */
        putDouble(aero, 0.25);         /* cd */
        putDouble(aero, 0.0);          /* cm */
      }
  }
  fclose(aero);
}

/* Runs one out-of-range call with standard output captured in a file. */
static void callCaptured(b_emxArray_struct1_T_1x1 *path, struct0_T *summary,
                         char *captured, size_t capacity) {
  fflush(stdout);
  int saved = dup(STDOUT_FILENO);
  FILE *sink = tmpfile();
  dup2(fileno(sink), STDOUT_FILENO);
  Arcwell(200.0, 2500.0, 12.0, 0.0, 0.0, 0.0, 59.0, 29.92, 50.0, 0.0, 40.0,
          0.0, summary, path->data, path->size);
  fflush(stdout);
  dup2(saved, STDOUT_FILENO);
  close(saved);
  rewind(sink);
  size_t length = fread(captured, 1, capacity - 1, sink);
  captured[length] = '\0';
  fclose(sink);
}

static void checkZeroOutputs(const b_emxArray_struct1_T_1x1 *path,
                             const struct0_T *summary) {
  const double *field = &summary->k1;
  for (int k = 0; k < 37; ++k) CHECK(field[k] == 0.0);
  CHECK(path->size[0] == 1 && path->size[1] == 1);
  const struct1_T *record = &path->data[0];
  CHECK(record->aeroAngle == 0.0);
  CHECK(record->nPts == 1);
  emxArray_real_T *const arrays[] = {
      record->t,   record->x,    record->y,    record->z,    record->xd,
      record->yd,  record->zd,   record->xdd,  record->ydd,  record->zdd,
      record->tx,  record->ty,   record->tz,   record->txd,  record->tyd,
      record->tzd, record->txdd, record->tydd, record->tzdd, record->spd,
      record->spdRel, record->spn, record->cl, record->cd,   record->cm,
      record->srp, record->re,   record->elev};
  for (int k = 0; k < 28; ++k) {
    CHECK(arrays[k]->size[0] == 1 && arrays[k]->size[1] == 1);
    CHECK(arrays[k]->data[0] == 0.0);
  }
}

int main(void) {
  static const char expected[] =
      "*** Error: Inputs outside bounds of test data *** \n\n"
      "*** Error: Check input file - row number 1 *** \n\n";
  char captured[512];
  writeDataFiles();

  Arcwell_initialize();
  b_emxArray_struct1_T_1x1 path;
  emxInit_b_emxArray_struct1_T_1x1(&path);
  struct0_T summary;
  memset(&summary, 0xff, sizeof summary);

  callCaptured(&path, &summary, captured, sizeof captured);
  CHECK(strcmp(captured, expected) == 0);
  checkZeroOutputs(&path, &summary);

  /* The same record, made to hold a longer path first. */
  path.data[0].nPts = 40;
  path.data[0].t->size[1] = 40;
  emxEnsureCapacity_real_T(path.data[0].t, 1);
  for (int k = 0; k < 40; ++k) path.data[0].t->data[k] = k;
  memset(&summary, 0xff, sizeof summary);
  callCaptured(&path, &summary, captured, sizeof captured);
  CHECK(strcmp(captured, expected) == 0);
  checkZeroOutputs(&path, &summary);

  emxDestroy_b_emxArray_struct1_T_1x1(path);
  Arcwell_terminate();
  if (failures == 0) printf("out-of-range host: all checks passed\n");
  return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
