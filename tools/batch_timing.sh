#!/usr/bin/env bash
# Times `arcwell batch` on a generated CSV of varied shots (10,000 rows unless
# told) at 1, 2, 4 threads and all cores, on the synthetic test tables, and
# checks that every run wrote the same bytes.
# usage: tools/batch_timing.sh [BUILD_DIR] [ROWS]
set -euo pipefail
build=${1:-build}
rows=${2:-10000}
program="$build/apps/arcwell/arcwell"
writer="$build/tests/apps/write_synthetic_data"
for tool in "$program" "$writer"; do
  [ -x "$tool" ] || { echo "no $tool: build first" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$writer" "$work/data"

# Drivers to wedges, a spread of spin, wind and weather; deterministic.
awk -v rows="$rows" 'BEGIN {
  print "name,ball-speed,launch,back-spin,side-spin,temperature,wind-speed,wind-from"
  for (i = 0; i < rows; i++) {
    f = (i * 7919 % 1000) / 1000
    printf "shot %d,%.1f,%.1f,%.0f,%.0f,%.0f,%.1f,%.0f\n", i + 1, 90 + 80 * f, 24 - 14 * f,
      9000 - 6500 * f, (i % 21 - 10) * 60, 40 + i % 50, (i % 13) * 1.5, (i * 37) % 360
  }
}' > "$work/shots.csv"

cores=$(nproc)
echo "rows: $rows, cores: $cores"
for jobs in 1 2 4 "$cores"; do
  start=$(date +%s.%N)
  "$program" batch "$work/shots.csv" -o "$work/out-$jobs.csv" --jobs "$jobs" --data "$work/data" \
    || echo "status $? for --jobs $jobs"
  end=$(date +%s.%N)
  awk -v j="$jobs" -v s="$start" -v e="$end" -v r="$rows" \
    'BEGIN { printf "--jobs %-3s %7.2f s  %8.0f shots/s\n", j, e - s, r / (e - s) }'
  cmp -s "$work/out-1.csv" "$work/out-$jobs.csv" || echo "--jobs $jobs wrote other bytes than --jobs 1"
done
