#!/usr/bin/env bash
# The meeting tiles' soak run: 9 tiles at 24 fps from the frame hand-off to the screen for SOAK_SECONDS
# (default 600), beside the bare Qt Quick window decoding and drawing the same JPEG stream for as long. Prints
# each run's CPU, resident memory growth (whole run and its second half, which stays near 0 when memory is flat)
# and frame latency, then the CPU ratio of the tiles to the bare window.
# Usage: tools/soak_meeting_tiles.sh [benchmark binary, default build/ci/bench/chime_tile_pipeline_bench]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bench=${1:-$root/build/ci/bench/chime_tile_pipeline_bench}
seconds=${SOAK_SECONDS:-600}
[ -x "$bench" ] || { echo "soak: $bench is not built (target chime_tile_pipeline_bench)" >&2; exit 1; }
command -v jq >/dev/null || { echo "soak: needs jq" >&2; exit 1; }

out=$(mktemp)
trap 'rm -f "$out"' EXIT
echo "soak: two runs of ${seconds} s each"
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} KORVELLA_TILE_BENCH_SECONDS=$seconds \
  "$bench" --benchmark_format=json --benchmark_out="$out" --benchmark_out_format=json >/dev/null

jq -r '.benchmarks[] | "\(.name): CPU \(.cpu_s_per_s * 100 | round) % of a core, resident memory \(.rss_growth_MB * 10 | round / 10) MiB over the run, \(.rss_growth_2nd_half_MB * 10 | round / 10) MiB in its second half, latency mean \(.latency_mean_ms * 10 | round / 10) ms p95 \(.latency_p95_ms * 10 | round / 10) ms, \(.frames_shown) frames shown"' "$out"
jq -r '[.benchmarks[] | {key: (.name | split("/")[0]), value: .cpu_s_per_s}] | from_entries |
  "CPU of the meeting tiles against the bare window: \((.BM_MeetingTiles / .BM_BareQuickTiles) * 100 | round / 100)x"' "$out"
