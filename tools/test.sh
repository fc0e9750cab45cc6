#!/usr/bin/env bash
# Sets up, builds everything (benchmarks too) and runs every test; then builds what the run command builds
# (optimised) and starts it once under Xvfb, then fuzzes the decoders for a short while. Prints how long each
# step took, so growth is visible.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

timed() {
  local name=$1 start=$SECONDS rc=0
  shift
  "$@" || rc=$?
  echo "test.sh: $name took $((SECONDS - start)) s"
  return $rc
}

timed "set-up" bash tools/setup.sh
preset=${KORVELLA_PRESET:-ci}
cmake --preset "$preset" >/dev/null
timed "build ($preset)" cmake --build --preset "$preset"
cmake --preset release >/dev/null
timed "build (release: client, host, fake service)" cmake --build --preset release --target korvella fake_service
timed "tests" ctest --preset "$preset" -j "$(($(nproc) * 2))" "$@"
timed "smoke start of the run command" bash tools/smoke_start.sh "$root/build/release"
timed "fuzzing the decoders" bash tools/fuzz.sh
