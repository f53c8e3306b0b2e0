"""Shots per second: a Python loop over simulate(), simulate_many on one
thread and on every core, and arcwell.dask.simulate on a local cluster.

    PYTHONPATH=build/python /usr/bin/python3 python/bench/throughput.py [--rows N] [--dask]

Runs on the synthetic tables of the tests, over a sweep of drives, irons and
wedges with wind. Figures vary with the machine; run it on a quiet one."""

import argparse
import itertools
import os
import sys
import tempfile
import time

import numpy
import pandas

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
import arcwell  # noqa: E402
import synthetic  # noqa: E402


def table(rows):
    grid = list(itertools.product((90.0, 120.0, 150.0, 170.0), numpy.arange(6.0, 30.0, 2.0),
                                  (2000.0, 3500.0, 5000.0, 7000.0, 9000.0), (0.0, 10.0),
                                  (0.0, 90.0, 180.0)))
    frame = pandas.DataFrame(grid, columns=["ball_speed", "launch", "back_spin", "wind_speed",
                                            "wind_from"])
    return frame.iloc[numpy.arange(rows) % len(frame)].reset_index(drop=True)


def timed(function):
    start = time.perf_counter()
    result = function()
    return time.perf_counter() - start, result


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rows", type=int, default=20000)
    parser.add_argument("--loop-rows", type=int, default=2000)
    parser.add_argument("--dask", action="store_true")
    args = parser.parse_args()
    cores = arcwell._batch.available_cores()
    with tempfile.TemporaryDirectory() as scratch:
        tables = arcwell.Tables(synthetic.write_tables(scratch))
        shots = table(args.rows)
        arcwell.simulate_many(shots.iloc[:200], tables=tables)  # warm up

        loop = shots.iloc[:args.loop_rows]
        seconds, _ = timed(lambda: [arcwell.simulate(**row, tables=tables)
                                    for row in loop.to_dict("records")])
        figures = [("Python loop over simulate()", len(loop), seconds)]
        seconds, _ = timed(lambda: arcwell.simulate_many(loop, jobs=1, tables=tables))
        figures.append(("simulate_many, jobs=1, the loop's shots", len(loop), seconds))
        seconds, one = timed(lambda: arcwell.simulate_many(shots, jobs=1, tables=tables))
        figures.append(("simulate_many, jobs=1", len(shots), seconds))
        seconds, every = timed(lambda: arcwell.simulate_many(shots, tables=tables))
        figures.append((f"simulate_many, jobs={cores}", len(shots), seconds))
        assert one.drop(columns="error").equals(every.drop(columns="error"))

        if args.dask:
            import dask.dataframe
            import distributed
            import arcwell.dask as on_cluster
            workers = 2
            with distributed.LocalCluster(n_workers=workers, threads_per_worker=cores // workers,
                                          host="127.0.0.1", dashboard_address=None) as cluster, \
                    distributed.Client(cluster):
                # Partitions of a few hundred shots: enough of them to keep
                # every thread busy to the end.
                ddf = dask.dataframe.from_pandas(shots, npartitions=4 * cores)
                # The first run loads the tables on the workers.
                seconds, _ = timed(lambda: on_cluster.simulate(ddf, tables=scratch).compute())
                figures.append((f"dask, {workers} workers x {cores // workers} threads, first",
                                len(shots), seconds))
                seconds, result = timed(
                    lambda: on_cluster.simulate(ddf, tables=scratch).compute())
                figures.append((f"dask, {workers} workers x {cores // workers} threads",
                                len(shots), seconds))
                assert result.drop(columns="error").equals(every.drop(columns="error"))

    base = figures[2][1] / figures[2][2]
    print(f"{'':48} {'shots':>7} {'s':>7} {'shots/s':>9} {'vs jobs=1':>9}")
    for name, rows, seconds in figures:
        rate = rows / seconds
        print(f"{name:48} {rows:7d} {seconds:7.2f} {rate:9.0f} {rate / base:9.2f}")


if __name__ == "__main__":
    main()
