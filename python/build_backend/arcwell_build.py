"""The package's build backend (PEP 517): the project's own CMake build makes
the extension, so the package computes every shot with the flags, and so the
arithmetic, of the library and the `arcwell` program; this module only lays
the installed package out as a wheel.

The wheel holds the package, its extension (which carries the library
inside), `py.typed` and the data files in arcwell/data, and nothing that
refers to the tree or the machine it was built on.

Config settings (`pip install -C key=value`, `python3 -m build -C key=value`):
  build-dir  a CMake build directory kept between builds, so that a rebuild
             compiles only what changed (default: a fresh temporary one)
  jobs       parallel compile jobs (default: CMAKE_BUILD_PARALLEL_LEVEL, or
             every core)
"""

import base64
import hashlib
import os
import re
import shutil
import subprocess
import sys
import sysconfig
import tempfile
import tomllib
import zipfile

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# Relative to the staging prefix: the package lands in <staging>/site/arcwell.
PACKAGE_PREFIX = "site"


def _version():
    with open(os.path.join(SOURCE_DIR, "CMakeLists.txt"), encoding="utf-8") as file:
        found = re.search(r"project\(\s*Arcwell\s+VERSION\s+([0-9][0-9.]*)", file.read())
    if not found:
        raise RuntimeError("CMakeLists.txt names no project(Arcwell VERSION ...)")
    return found[1]


def _project():
    with open(os.path.join(SOURCE_DIR, "pyproject.toml"), "rb") as file:
        return tomllib.load(file)["project"]


def _dist_name():
    # A wheel's and a dist-info's name: the project's name with "_" for "-".
    return f"{_project()['name'].replace('-', '_')}-{_version()}"


def _metadata():
    project = _project()
    lines = ["Metadata-Version: 2.1", f"Name: {project['name']}", f"Version: {_version()}",
             f"Summary: {project['description']}"]
    if "license" in project:
        # the SPDX identifier, in the field metadata 2.1 readers know
        lines.append(f"License: {project['license']}")
    if "requires-python" in project:
        lines.append(f"Requires-Python: {project['requires-python']}")
    lines += [f"Requires-Dist: {requirement}" for requirement in project.get("dependencies", [])]
    for extra, requirements in project.get("optional-dependencies", {}).items():
        lines.append(f"Provides-Extra: {extra}")
        lines += [f'Requires-Dist: {requirement}; extra == "{extra}"'
                  for requirement in requirements]
    description = ""
    if "readme" in project:
        lines.append("Description-Content-Type: text/markdown")
        with open(os.path.join(SOURCE_DIR, project["readme"]), encoding="utf-8") as file:
            description = "\n" + file.read()
    return "\n".join(lines) + "\n" + description


def _tag():
    # The extension is built for this interpreter and platform only.
    interpreter = f"cp{sys.version_info.major}{sys.version_info.minor}"
    platform = re.sub(r"[-.]", "_", sysconfig.get_platform())
    return f"{interpreter}-{interpreter}-{platform}"


def _wheel_file():
    return ("Wheel-Version: 1.0\nGenerator: arcwell_build\nRoot-Is-Purelib: false\n"
            f"Tag: {_tag()}\n")


def _run(command):
    print("+", " ".join(command), flush=True)
    subprocess.run(command, check=True)


def _build(build_dir, staging, jobs):
    """Configures and builds the extension in build_dir and installs the
    package alone into staging."""
    configure = ["cmake", "-S", SOURCE_DIR, "-B", build_dir]
    if not os.path.isfile(os.path.join(build_dir, "CMakeCache.txt")) and shutil.which("ninja"):
        configure += ["-G", "Ninja"]
    # Only what the package needs; the compile flags are the project's own.
    configure += ["-DARCWELL_BUILD_PYTHON=ON", "-DARCWELL_BUILD_TESTS=OFF",
                  "-DARCWELL_BUILD_APPS=OFF", "-DARCWELL_BUILD_EXAMPLES=OFF",
                  "-DARCWELL_BUILD_BENCH=OFF", "-DARCWELL_SANITIZE=OFF", "-DARCWELL_FUZZ=OFF",
                  f"-DPython3_EXECUTABLE:FILEPATH={sys.executable}",
                  f"-DARCWELL_PYTHON_INSTALL_DIR:STRING={PACKAGE_PREFIX}",
                  "-DARCWELL_PYTHON_BUNDLE_DATA=ON"]
    _run(configure)
    _run(["cmake", "--build", build_dir, "--target", "_arcwell", "--parallel", str(jobs)])
    _run(["cmake", "--install", build_dir, "--component", "python", "--prefix", staging,
          "--strip"])


def _record_line(name, data):
    digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
    return f"{name},sha256={digest},{len(data)}"


def _write_dist_info(directory):
    dist_info = os.path.join(directory, f"{_dist_name()}.dist-info")
    os.makedirs(dist_info, exist_ok=True)
    for name, text in (("METADATA", _metadata()), ("WHEEL", _wheel_file())):
        with open(os.path.join(dist_info, name), "w", encoding="utf-8") as file:
            file.write(text)
    # the licence travels with the package, where installers look for it
    licenses = os.path.join(dist_info, "licenses")
    os.makedirs(licenses, exist_ok=True)
    for name in _project().get("license-files", []):
        shutil.copyfile(os.path.join(SOURCE_DIR, name), os.path.join(licenses, name))
    return os.path.basename(dist_info)


def _zip_wheel(staging, wheel_path):
    """Writes every file under staging to the wheel, in a stable order, with
    the RECORD of their hashes last."""
    dist_info = _write_dist_info(staging)
    record_name = f"{dist_info}/RECORD"
    records = []
    with zipfile.ZipFile(wheel_path, "w", compression=zipfile.ZIP_DEFLATED) as wheel:
        for root, directories, files in os.walk(staging):
            directories.sort()
            for name in sorted(files):
                path = os.path.join(root, name)
                arcname = os.path.relpath(path, staging).replace(os.sep, "/")
                if "__pycache__" in arcname.split("/"):
                    continue
                with open(path, "rb") as file:
                    data = file.read()
                info = zipfile.ZipInfo(arcname, date_time=(1980, 1, 1, 0, 0, 0))
                info.external_attr = (os.stat(path).st_mode & 0o777 | 0o100000) << 16
                info.compress_type = zipfile.ZIP_DEFLATED
                wheel.writestr(info, data)
                records.append(_record_line(arcname, data))
        records.append(f"{record_name},,")
        wheel.writestr(zipfile.ZipInfo(record_name, date_time=(1980, 1, 1, 0, 0, 0)),
                       "\n".join(records) + "\n")


def _jobs(config_settings):
    jobs = config_settings.get("jobs") or os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL")
    return int(jobs) if jobs else (os.cpu_count() or 1)


# PEP 517 hooks.

def get_requires_for_build_wheel(config_settings=None):
    return []


def get_requires_for_build_sdist(config_settings=None):
    return []


def prepare_metadata_for_build_wheel(metadata_directory, config_settings=None):
    return _write_dist_info(metadata_directory)


def build_wheel(wheel_directory, config_settings=None, metadata_directory=None):
    config_settings = config_settings or {}
    wheel_name = f"{_dist_name()}-{_tag()}.whl"
    wheel_path = os.path.join(os.path.abspath(wheel_directory), wheel_name)
    with tempfile.TemporaryDirectory(prefix="arcwell-wheel-") as scratch:
        build_dir = config_settings.get("build-dir")
        build_dir = os.path.abspath(build_dir) if build_dir else os.path.join(scratch, "build")
        staging = os.path.join(scratch, "staging")
        _build(build_dir, staging, _jobs(config_settings))
        _zip_wheel(os.path.join(staging, PACKAGE_PREFIX), wheel_path)
    return wheel_name


def build_sdist(sdist_directory, config_settings=None):
    """The files git tracks (or, outside a git checkout, the tree without
    build directories), as <name>-<version>.tar.gz."""
    import tarfile

    try:
        listed = subprocess.run(["git", "-C", SOURCE_DIR, "ls-files", "-z"], check=True,
                                capture_output=True).stdout.decode().split("\0")
        files = [name for name in listed if name and os.path.isfile(os.path.join(SOURCE_DIR, name))]
    except (OSError, subprocess.CalledProcessError):
        files = []
        for root, directories, names in os.walk(SOURCE_DIR):
            directories[:] = sorted(d for d in directories
                                    if not d.startswith((".", "build")) and d != "__pycache__")
            files += [os.path.relpath(os.path.join(root, n), SOURCE_DIR) for n in sorted(names)]
    base = _dist_name()
    sdist_name = f"{base}.tar.gz"
    with tarfile.open(os.path.join(sdist_directory, sdist_name), "w:gz") as sdist:
        for name in sorted(files):
            sdist.add(os.path.join(SOURCE_DIR, name), arcname=f"{base}/{name}", recursive=False)
        info = tarfile.TarInfo(f"{base}/PKG-INFO")
        data = _metadata().encode()
        info.size = len(data)
        import io
        sdist.addfile(info, io.BytesIO(data))
    return sdist_name
