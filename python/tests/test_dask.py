import itertools

import dask.dataframe
import distributed
import pandas
import pytest

import arcwell
import arcwell.dask
from test_simulate_many import assert_same_bits


@pytest.fixture(scope="module")
def client():
    # Two worker processes on the loopback interface, started and stopped here.
    with distributed.LocalCluster(n_workers=2, threads_per_worker=2, processes=True,
                                  host="127.0.0.1", dashboard_address=None) as cluster, \
            distributed.Client(cluster) as client:
        yield client


def shots():
    rows = [dict(ball_speed=speed, launch=launch, back_spin=spin, wind_speed=8.0,
                 wind_from=wind, club=f"c{k}")
            for k, (speed, launch, spin, wind) in enumerate(itertools.product(
                (100.0, 140.0, 170.0), (9.0, 15.0, 24.0), (2200.0, 5000.0), (0.0, 135.0)))]
    rows[7]["ball_speed"] = 230.0  # out of range: fails its row only
    return pandas.DataFrame(rows, index=pandas.RangeIndex(100, 100 + len(rows)))


def loads_per_worker(client):
    return client.run(lambda: arcwell._tables._cache.loads)


def test_the_cluster_gives_simulate_many_to_the_bit(client, data_dir, tables):
    table = shots()
    expected = arcwell.simulate_many(table, tables=tables)
    for given in (data_dir, tables):  # a directory, and a Tables sent by its file names
        ddf = dask.dataframe.from_pandas(table, npartitions=6)
        result = arcwell.dask.simulate(ddf, tables=given)
        assert list(result.columns) == list(expected.columns)
        assert_same_bits(result.compute(), expected)
    # Six partitions twice over two workers, yet each loaded the files once.
    loads = loads_per_worker(client)
    assert len(loads) == 2 and all(count <= 1 for count in loads.values())
    assert sum(loads.values()) >= 1


def test_only_dask_frames():
    with pytest.raises(TypeError):
        arcwell.dask.simulate(shots())
