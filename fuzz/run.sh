#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz and runs each one for the
# given number of seconds (default 30). Exits non-zero when any target finds
# something (crash, sanitizer report, leak, timeout, oversized allocation);
# the input that did it is kept in build-fuzz/artifacts/<target>/. The
# targets write their inputs as files to a scratch directory in RAM where
# there is one (/dev/shm): several times faster than a disk.
set -u

seconds=${1:-30}
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
    -DARCWELL_FUZZ=ON -DARCWELL_BUILD_TESTS=OFF -DARCWELL_BUILD_EXAMPLES=OFF -DARCWELL_BUILD_APPS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo || exit 2
cmake --build "$build" || exit 2
"$build/fuzz/fuzz_seeds" "$build/corpus" || exit 2

if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    scratch=$(mktemp -d /dev/shm/arcwell-fuzz-XXXXXX) || exit 2
    trap 'rm -rf "$scratch"' EXIT
    export TMPDIR="$scratch"
fi

# name:max_len:timeout. A complete ground file is 484 bytes; aero inputs get
# room for tables of a hundred cells; an Open Connect stream room for a few
# messages up to the server's 64 kB frame limit and one past it (deep nesting
# within a frame). No input of that size
# needs more than a few kB in one block, so the 64 MB single-allocation limit
# flags any allocation sized from a file's claims instead of its contents; a
# shot's flight storage at its step bound is 20 MB. The RSS limit leaves room
# for the sanitizer's quarantine of freed blocks (256 MB by default). A shot is
# 97 bytes of inputs; its slowest run, a flight up to its step bound, takes
# about half a second under ASan, so 10 s is a hang.
status=0
for target in ground_reader:600:10 aero_reader:4096:10 open_connect:66000:10 shot_inputs:97:10 \
              csv_reader:4096:10; do
    name=${target%%:*}
    rest=${target#*:}
    max_len=${rest%%:*}
    timeout=${rest##*:}
    mkdir -p "$build/artifacts/$name"
    echo "== fuzz_$name for ${seconds}s"
    "$build/fuzz/fuzz_$name" "$build/corpus/$name" \
        -max_total_time="$seconds" -max_len="$max_len" -rss_limit_mb=2048 -malloc_limit_mb=64 -timeout="$timeout" \
        -use_value_profile=1 -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$name/" 2>&1 | tee "$build/fuzz_$name.log" |
        grep -E "^(INFO: seed|#[0-9]+ *DONE|stat::|==[0-9]+==|SUMMARY|ERROR|artifact_prefix|Test unit)" 
    rc=${PIPESTATUS[0]}
    if [ "$rc" -ne 0 ]; then
        echo "fuzz_$name: finding (exit $rc), see $build/fuzz_$name.log"
        status=1
    fi
done
exit $status
