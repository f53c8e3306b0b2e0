#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the tools need, when
# they are missing. Needs root (or sudo) only when something must be installed.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  libcli11-dev nlohmann-json3-dev libasio-dev libnlopt-cxx-dev
  python3 python3-dev pybind11-dev python3-pybind11
  python3-numpy python3-scipy python3-pandas python3-matplotlib python3-dask python3-distributed python3-pytest
  python3-venv python3-build
  chromium chromium-driver python3-selenium
  emscripten mono-mcs mono-runtime
)

# three.js for the range page, at the version web/package-lock.json pins; the
# build itself needs no network. Where npm is missing the page is built
# without its 3D view.
install_web() {
  local web
  web="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/web"
  if command -v npm >/dev/null 2>&1; then
    local pinned installed
    pinned=$(node -p "require('$web/package-lock.json').packages['node_modules/three'].version")
    installed=$(node -p "try { require('$web/node_modules/three/package.json').version } catch { '' }")
    if [ "$pinned" != "$installed" ]; then
      (cd "$web" && npm ci --no-audit --no-fund --loglevel=error) ||
        echo "npm ci failed: the range page is built without three.js $pinned" >&2
    fi
  else
    echo "npm not found: the range page is built without three.js" >&2
  fi
}
trap install_web EXIT

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}" >&2
if [ "$(id -u)" -eq 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
elif command -v sudo >/dev/null 2>&1; then
  sudo apt-get update -qq
  sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
else
  echo "missing Debian packages: ${missing[*]} (install them as root)" >&2
  exit 1
fi
