import os

import pytest

import synthetic


@pytest.fixture(scope="session")
def data_dir(tmp_path_factory):
    return str(synthetic.write_tables(tmp_path_factory.mktemp("tables")))


@pytest.fixture(scope="session")
def tables(data_dir):
    import arcwell
    return arcwell.Tables(data_dir)


def built(variable):
    """A path the build hands the tests through the environment (ctest sets it)."""
    path = os.environ.get(variable)
    if not path:
        pytest.fail(f"{variable} is not set: run the tests through ctest")
    return path
