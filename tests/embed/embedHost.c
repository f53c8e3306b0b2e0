/* A C99 host of the embedding interface, as a game engine or a binding would
 * use it: tables opened from a path, shots with wind, surfaces and units, the
 * path into its own arrays, every failure a status and a message, and many
 * threads on one set of tables. Usage: embed_host DATA_DIR */
#include <math.h>
#include <stddef.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "arcwell/embed.h"

static int failures = 0;

#define CHECK(condition)                                                           \
    do {                                                                           \
        if (!(condition)) {                                                        \
            fprintf(stderr, "%s:%d: failed: %s (last message: %s)\n", __FILE__,    \
                    __LINE__, #condition, aw_last_message());                      \
            ++failures;                                                            \
        }                                                                          \
    } while (0)

static void drive(aw_launch* launch, aw_conditions* conditions)
{
    aw_launch_init(launch);
    aw_conditions_init(conditions);
    launch->ball_speed = 167.0;
    launch->launch = 10.9;
    launch->back_spin = 2686.0;
}

static void testFailuresAreStatuses(const aw_tables* tables)
{
    aw_launch launch;
    aw_conditions conditions;
    aw_result result;
    aw_tables* none = (aw_tables*)1;

    CHECK(aw_tables_open("/nonexistent/arcwell-data", &none) == AW_DATA_ERROR);
    CHECK(none == NULL);
    CHECK(strstr(aw_last_message(), "/nonexistent/arcwell-data") != NULL);

    drive(&launch, &conditions);
    aw_result_init(&result);
    conditions.surface_name = "no-such-surface";
    CHECK(aw_simulate(tables, &launch, &conditions, &result, NULL) == AW_INVALID_INPUT);
    CHECK(strstr(aw_last_message(), "no-such-surface") != NULL);
    CHECK(result.carry == 0.0);

    drive(&launch, &conditions);
    launch.ball_speed = 250.0;
    CHECK(aw_simulate(tables, &launch, &conditions, &result, NULL) == AW_OUT_OF_RANGE);
    CHECK(strstr(aw_last_message(), "ball") != NULL);
    CHECK(result.carry == 0.0 && result.summary[0] == 0.0);

    drive(&launch, &conditions);
    conditions.units = 7;
    CHECK(aw_simulate(tables, &launch, &conditions, &result, NULL) == AW_INVALID_INPUT);

    drive(&launch, &conditions);
    launch.size = 0; /* a record the host forgot to initialise */
    CHECK(aw_simulate(tables, &launch, &conditions, &result, NULL) == AW_INVALID_INPUT);
    CHECK(aw_simulate(NULL, &launch, &conditions, &result, NULL) == AW_INVALID_INPUT);
}

static void testShotAndPath(const aw_tables* tables)
{
    aw_launch launch;
    aw_conditions conditions;
    aw_result result, metric;
    aw_path path;
    double t[4096], x[4096], y[4096], z[4096];
    int32_t phase[4096], hop[4096];
    uint32_t k;

    drive(&launch, &conditions);
    aw_result_init(&result);
    CHECK(aw_simulate(tables, &launch, &conditions, &result, NULL) == AW_OK);
    CHECK(result.carry > 200.0 && result.carry < 320.0);
    CHECK(result.total > result.carry);
    CHECK(result.summary[0] == 1.0);              /* k1: completed */
    CHECK(result.summary[5] == result.carry);     /* carryDist */
    CHECK(result.surface_id == 5);
    CHECK(result.pressure_source == AW_STANDARD_ATMOSPHERE);
    CHECK(result.station_pressure == 29.92);

    /* Too small a path: the result stands and the count says what is needed. */
    aw_path_init(&path);
    path.capacity = 3;
    path.t = t;
    CHECK(aw_simulate(tables, &launch, &conditions, &result, &path) == AW_PATH_TOO_SMALL);
    CHECK(path.count > 3 && path.count <= 4096);
    CHECK(result.carry > 200.0);

    aw_path_init(&path);
    path.capacity = 4096;
    path.t = t; path.x = x; path.y = y; path.z = z; path.phase = phase; path.hop = hop;
    CHECK(aw_simulate(tables, &launch, &conditions, &result, &path) == AW_OK);
    CHECK(path.count > 10);
    CHECK(t[0] == 0.0 && x[0] == 0.0 && z[0] == 0.0);
    CHECK(phase[0] == AW_FLIGHT && hop[0] == 0);
    CHECK(phase[path.count - 1] == AW_ROLL);
    for (k = 1; k < path.count; ++k) {
        CHECK(t[k] >= t[k - 1]);
    }
    CHECK(fabs(x[path.count - 1] - result.total) < 1e-9);

    /* A push with a fade ends right of the target: offline is right positive. */
    drive(&launch, &conditions);
    launch.direction = 3.0;
    launch.side_spin = 500.0;
    CHECK(aw_simulate(tables, &launch, &conditions, &result, NULL) == AW_OK);
    CHECK(result.carry_offline > 0.0 && result.total_offline > result.carry_offline);

    /* The same drive described in metric is the same shot. */
    drive(&launch, &conditions);
    CHECK(aw_simulate(tables, &launch, &conditions, &result, NULL) == AW_OK);
    conditions.units = AW_METRIC;
    /* the library's yard is 1/1.0936 m, and its mph follows from it */
    launch.ball_speed = 167.0 * (1760.0 / 1.0936 / 3600.0);
    aw_result_init(&metric);
    CHECK(aw_simulate(tables, &launch, &conditions, &metric, NULL) == AW_OK);
    CHECK(metric.units == AW_METRIC);
    CHECK(fabs(metric.carry * 1.0936 - result.carry) < 1e-9);

    /* Wind and surface by name reach the shot. */
    drive(&launch, &conditions);
    conditions.wind_speed = 10.0; /* into the face */
    CHECK(aw_simulate(tables, &launch, &conditions, &metric, NULL) == AW_OK);
    CHECK(metric.carry < result.carry);
    drive(&launch, &conditions);
    conditions.surface_name = "firm-fairway";
    CHECK(aw_simulate(tables, &launch, &conditions, &metric, NULL) == AW_OK);
    CHECK(metric.surface_id == 5 && metric.total == result.total);
}

/* Choosing metric after the init keeps the default air: the temperature the
 * init leaves NaN is 15 C in metric as it is 59 F in imperial. */
static void testMetricDefaults(const aw_tables* tables)
{
    aw_launch launch;
    aw_conditions conditions;
    aw_result imperial, metric;

    drive(&launch, &conditions);
    CHECK(isnan(conditions.temperature));
    aw_result_init(&imperial);
    CHECK(aw_simulate(tables, &launch, &conditions, &imperial, NULL) == AW_OK);

    drive(&launch, &conditions);
    conditions.units = AW_METRIC;
    launch.ball_speed = 167.0 * (1760.0 / 1.0936 / 3600.0);
    aw_result_init(&metric);
    CHECK(aw_simulate(tables, &launch, &conditions, &metric, NULL) == AW_OK);
    CHECK(metric.air_density == imperial.air_density);
    CHECK(fabs(metric.air_density - 1.2176) < 1e-3);
    CHECK(fabs(metric.carry * 1.0936 - imperial.carry) < 1e-9);

    /* a form that reads the pressure needs one */
    drive(&launch, &conditions);
    conditions.pressure_form = AW_STATION_PRESSURE;
    CHECK(aw_simulate(tables, &launch, &conditions, &metric, NULL) == AW_INVALID_INPUT);
}

/* A host built against an earlier header, whose records end sooner: read up to
 * their size with the rest defaulted, written no further than it. */
static void testShorterRecords(const aw_tables* tables)
{
    struct {
        aw_conditions conditions;
        unsigned char guard[8];
    } shortConditions;
    struct {
        aw_result result;
        unsigned char guard[8];
    } shortResult;
    aw_launch launch;
    aw_conditions full;
    aw_result expected;
    const uint32_t conditionsSize = (uint32_t)offsetof(aw_conditions, surface_id);
    const uint32_t resultSize = (uint32_t)offsetof(aw_result, summary);
    unsigned k;

    drive(&launch, &full);
    aw_result_init(&expected);
    CHECK(aw_simulate(tables, &launch, &full, &expected, NULL) == AW_OK);

    memset(&shortConditions, 0xA5, sizeof shortConditions);
    memset(&shortResult, 0xA5, sizeof shortResult);
    aw_conditions_init_sized(&shortConditions.conditions, conditionsSize);
    aw_result_init_sized(&shortResult.result, resultSize);
    CHECK(shortConditions.conditions.size == conditionsSize);
    /* past the size the init writes nothing: the host's record ends there */
    CHECK(((unsigned char*)&shortConditions.conditions)[conditionsSize] == 0xA5);
    CHECK(aw_simulate(tables, &launch, &shortConditions.conditions, &shortResult.result, NULL) ==
          AW_OK);
    CHECK(shortResult.result.size == resultSize);
    CHECK(shortResult.result.carry == expected.carry);
    CHECK(shortResult.result.surface_id == 5); /* the surface past the size: the default */
    for (k = 0; k < sizeof shortResult.guard; ++k) {
        CHECK(((unsigned char*)&shortResult.result)[resultSize + k] == 0xA5);
    }

    /* a size too small to be any record's is refused */
    drive(&launch, &full);
    launch.size = 4;
    CHECK(aw_simulate(tables, &launch, &full, &expected, NULL) == AW_INVALID_INPUT);
}

static void testSurfaces(const aw_tables* tables)
{
    int32_t id = 0;
    const char* name = NULL;
    CHECK(aw_surface_count(tables) == 8);
    CHECK(aw_surface(tables, 4, &id, &name) == AW_OK);
    CHECK(id == 5 && name != NULL && strcmp(name, "firm-fairway") == 0);
    CHECK(aw_surface(tables, 8, &id, &name) == AW_INVALID_INPUT);
}

enum { threadCount = 8, shotsPerThread = 12 };

struct Work {
    const aw_tables* tables;
    aw_result results[shotsPerThread];
    int statuses[shotsPerThread];
};

static void shot(int k, aw_launch* launch, aw_conditions* conditions)
{
    drive(launch, conditions);
    launch->ball_speed = 60.0 + 10.0 * k;
    launch->launch = 8.0 + k;
    launch->back_spin = 2000.0 + 400.0 * k;
    conditions->surface_id = 1 + k % 8;
    conditions->wind_speed = 2.0 * k;
    conditions->wind_from = 30.0 * k;
}

static void* runShots(void* argument)
{
    struct Work* work = (struct Work*)argument;
    int k;
    for (k = 0; k < shotsPerThread; ++k) {
        aw_launch launch;
        aw_conditions conditions;
        shot(k, &launch, &conditions);
        aw_result_init(&work->results[k]);
        work->statuses[k] = aw_simulate(work->tables, &launch, &conditions, &work->results[k], NULL);
    }
    return NULL;
}

static void testThreads(const aw_tables* tables)
{
    static struct Work expected, work[threadCount];
    pthread_t threads[threadCount];
    int n, k;

    expected.tables = tables;
    runShots(&expected);
    for (n = 0; n < threadCount; ++n) {
        work[n].tables = tables;
        CHECK(pthread_create(&threads[n], NULL, runShots, &work[n]) == 0);
    }
    for (n = 0; n < threadCount; ++n) {
        CHECK(pthread_join(threads[n], NULL) == 0);
        for (k = 0; k < shotsPerThread; ++k) {
            CHECK(work[n].statuses[k] == AW_OK);
            CHECK(memcmp(&work[n].results[k], &expected.results[k], sizeof(aw_result)) == 0);
        }
    }
}

int main(int argc, char** argv)
{
    aw_tables* tables = NULL;
    if (argc != 2) {
        fprintf(stderr, "usage: embed_host DATA_DIR\n");
        return 2;
    }
    if (aw_tables_open(argv[1], &tables) != AW_OK) {
        fprintf(stderr, "cannot open the tables: %s\n", aw_last_message());
        return 1;
    }
    if (getenv("ARCWELL_DATA") != NULL) {
        aw_tables* found = NULL;
        CHECK(aw_tables_open(NULL, &found) == AW_OK && found != NULL);
        aw_tables_close(found);
    }
    testFailuresAreStatuses(tables);
    testShotAndPath(tables);
    testSurfaces(tables);
    testMetricDefaults(tables);
    testShorterRecords(tables);
    testThreads(tables);
    aw_tables_close(tables);
    aw_tables_close(NULL);
    if (failures == 0) {
        printf("embed_host: all checks passed\n");
    }
    return failures == 0 ? 0 : 1;
}
