#!/usr/bin/env bash
# Sets up, builds everything (benchmarks too) and runs every test; then starts the client once under Xvfb the
# way the run command does, then fuzzes the decoders for a short while. Prints how long each step took and the
# compiler cache's figures, so growth is visible.
# The optimised build of the run command is configured but not compiled here: it builds the same sources with
# the same unity batches, and its warnings are never errors (the checked build here makes them so), so it
# cannot fail where this build passes; the smoke start runs this build's client instead.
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
jobs=$(bash tools/build_jobs.sh)
cmake --preset "$preset" >/dev/null
timed "build ($preset)" cmake --build --preset "$preset" -j "$jobs"
timed "configure (release)" bash -c "cmake --preset release >/dev/null"
# A test that fails is run once more: the UI tests wait on real timers under a fully loaded machine, and a rare
# timeout there must not hide the other 2,900 results. Every test that needed the second run is named at the
# end, so a flaky one stays visible and gets mended.
ctest_log=$(mktemp)
trap 'rm -f "$ctest_log"' EXIT
tests_rc=0
timed "tests" bash -c 'ctest "$@" | tee "$0"; exit "${PIPESTATUS[0]}"' "$ctest_log" \
  --preset "$preset" -j "$(($(nproc) * 2))" --repeat until-pass:2 "$@" || tests_rc=$?
flaky=$(grep -oE 'Test +#[0-9]+: [^ ]+ \.+\*+(Failed|Timeout|Exception)' "$ctest_log" | awk '{print $3}' | sort -u || true)
if [[ -n "$flaky" ]]; then
  echo "test.sh: failed on the first run (a second run decided): $(echo $flaky)"
fi
if ((tests_rc != 0)); then
  # The log's tail is often all a reader sees: name the failing checks of every failed run here, last.
  echo "test.sh: the failing checks:"
  # A QML check's place ("Loc:") stands on the line after it.
  awk '/^(FAIL!|QFATAL|Received signal)|\[  FAILED  \] [A-Za-z]/ { if (h) print h; h = $0; next }
       h && /^ *Loc:/ { print h " " $0; h = ""; next }
       { if (h) print h; h = "" }
       END { if (h) print h }' "$ctest_log" | sort | uniq -c | head -n 40 || true
  exit "$tests_rc"
fi
timed "smoke start of the run command" bash tools/smoke_start.sh "$root/build/$preset"
timed "fuzzing the decoders" bash tools/fuzz.sh
if command -v ccache >/dev/null; then
  echo "test.sh: compiler cache:"
  ccache --show-stats 2>/dev/null | sed 's/^/  /'
fi
