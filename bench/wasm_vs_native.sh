#!/usr/bin/env bash
# The WebAssembly module against the native library, per shot, in one run:
# the native benchmark of the same call (shot_bench's BM_ShotPathOrNot, the
# public model's Simulator on the shipped tables) and the Node one
# (bench/wasm_bench.js) alternate ROUNDS times, and the medians of the rounds
# give the ratios. Also the sizes of the module and of the native
# libraries.
#
# Usage: bench/wasm_vs_native.sh BUILD_DIR BENCH_BUILD_DIR [ROUNDS]
#   BUILD_DIR holds the module (bindings/wasm/package), BENCH_BUILD_DIR
#   bench/shot_bench (-DARCWELL_BUILD_BENCH=ON).
set -euo pipefail
build=$1
bench=$2
rounds=${3:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for round in $(seq "$rounds"); do
  "$bench/bench/shot_bench" --benchmark_filter='^BM_ShotPathOrNot/' \
    --benchmark_format=json --benchmark_min_time=0.3 \
    > "$work/native.$round.json" 2> /dev/null
  node "$(dirname "$0")/wasm_bench.js" "$build/bindings/wasm/package" 1 > "$work/wasm.$round.json"
done

python3 - "$work" "$rounds" "$build" <<'PY'
import gzip, json, os, statistics, subprocess, sys
work, rounds, build = sys.argv[1], int(sys.argv[2]), sys.argv[3]
native, wasm = {}, {}
for r in range(1, rounds + 1):
    for b in json.load(open(f"{work}/native.{r}.json"))["benchmarks"]:
        # driver/fast/noPath -> driver/fast, driver/fast/path as the Node names it
        name = b["name"].removeprefix("BM_ShotPathOrNot/").removesuffix("/noPath")
        native.setdefault(name, []).append(b["real_time"])
    for name, us in json.load(open(f"{work}/wasm.{r}.json")).items():
        wasm.setdefault(name, []).append(us)
med = statistics.median
print(f"| per shot (median of {rounds} rounds) | native µs | wasm µs | wasm / native |"
      " with the path: native µs | wasm µs | wasm / native |")
print("|---|---|---|---|---|---|---|")
for name in (n for n in native if not n.endswith("/path")):
    n, w = med(native[name]), med(wasm[name])
    np_, wp = med(native[name + "/path"]), med(wasm[name + "/path"])
    print(f"| {name} | {n:.0f} | {w:.0f} | {w / n:.2f} | {np_:.0f} | {wp:.0f} | {wp / np_:.2f} |")
print(f"\nmodule start (compile, instantiate, open the tables): {med(wasm['start']) / 1000:.1f} ms")
module = f"{build}/bindings/wasm/package/arcwell-module.js"
data = open(module, "rb").read()
print(f"arcwell-module.js: {len(data) / 1024:.0f} KiB, {len(gzip.compress(data, 9)) / 1024:.0f} KiB gzipped")
for lib in ("src/embed/libarcwell_embed.so", "src/libarcwell_cpp.so"):
    stripped = f"{work}/{os.path.basename(lib)}"
    subprocess.run(["strip", "-o", stripped, f"{build}/{lib}"], check=True)
    print(f"{os.path.basename(lib)}, stripped: {os.path.getsize(stripped) / 1024:.0f} KiB, "
          f"{len(gzip.compress(open(stripped, 'rb').read(), 9)) / 1024:.0f} KiB gzipped")
PY
