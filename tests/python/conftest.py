import os
import pathlib

import pytest

import karvo

SOURCE = pathlib.Path(os.environ.get("KARVO_SOURCE_DIR", pathlib.Path(__file__).parents[2]))


def pytest_report_header(config):
    return f"karvo {karvo.__version__} from {pathlib.Path(karvo.__file__).parent}"


@pytest.fixture(scope="session", autouse=True)
def module_under_test():
    # The module the runner meant: the build's or the installed one, never a stray copy.
    expected = os.environ.get("KARVO_EXPECT_MODULE")
    if expected:
        assert pathlib.Path(karvo.__file__).parent.resolve() == pathlib.Path(expected).resolve()


@pytest.fixture
def system_file():
    path = SOURCE / "examples" / "systems" / "oxide-1200C.json"
    if not path.exists():
        pytest.skip("the source tree's example system is not here")
    return path
