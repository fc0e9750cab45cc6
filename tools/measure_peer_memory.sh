#!/usr/bin/env bash
# Memory of a signed-in client while the demo peer posts: the demo account is signed in on a private Xvfb
# display, the fake's demo peer posts into "random" every INTERVAL_MS (default 100: ten messages a second),
# and the client's resident memory is sampled every minute for DURATION seconds (default 3600). Prints each
# sample and the growth from the first sample (one minute in, once start-up has settled) to the last, of the
# whole resident memory and of its anonymous part (what the client allocates; file pages follow the page cache).
# Usage: tools/measure_peer_memory.sh [release build, default build/release]
#   The release build needs the targets korvella and fake_service. Kills only what it started.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
release=${1:-$root/build/release}
duration=${DURATION:-3600}
interval=${INTERVAL_MS:-100}
release=$(cd "$release" 2>/dev/null && pwd) || { echo "measure: no release build folder" >&2; exit 1; }
# shellcheck source=tools/measure_common.sh
source "$root/tools/measure_common.sh"
start_fake --demo --demo-peer --demo-peer-interval="$interval"
use_home "$work/peer"
sign_in "demo@korvella.local"

sleep 60
first=$(rss_kib "$run_pid") first_anon=$(anon_kib "$run_pid")
t0=$(now_ms)
echo "after 60 s: $(mib "$first") MiB, anonymous $(mib "$first_anon") MiB"
last=$first last_anon=$first_anon
while [ $(( ($(now_ms) - t0) / 1000 )) -lt "$duration" ]; do
  sleep 60
  kill -0 "$run_pid" 2>/dev/null || fail "the client ended"
  last=$(rss_kib "$run_pid") last_anon=$(anon_kib "$run_pid")
  echo "$(( ($(now_ms) - t0) / 1000 )) s later: $(mib "$last") MiB, anonymous $(mib "$last_anon") MiB"
done
awk -v a="$first" -v b="$last" -v c="$first_anon" -v d="$last_anon" -v s="$duration" -v i="$interval" 'BEGIN {
  printf "resident memory over %d s of a message every %d ms: %.1f MiB -> %.1f MiB (%+.1f %%)\n",
    s, i, a / 1024, b / 1024, (b - a) * 100 / a
  printf "anonymous: %.1f MiB -> %.1f MiB (%+.2f %%)\n", c / 1024, d / 1024, (d - c) * 100 / c }'
