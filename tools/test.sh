#!/usr/bin/env bash
# Sets up, builds everything (benchmarks too) and runs every test.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/tools/setup.sh"
cd "$root"
preset=${KORVELLA_PRESET:-ci}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(( $(nproc) * 2 ))" "$@"
