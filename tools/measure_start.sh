#!/usr/bin/env bash
# Start-up of the client on a private Xvfb display: the time from exec to the first painted frame of its
# window, and its resident memory 10 s after exec, for
#   (a) a fresh start at "/login" (empty HOME);
#   (b) a signed-in start of the large demo account (100 communities, 5,000 channels, 20,000 users);
# beside the floor: a bare Qt Quick window with one text (bench/bare_quick_window --text), started the same way.
# The programs print their first frame's time when KORVELLA_FIRST_FRAME_STAMP is set. Before (b) the script
# signs the large account in once (typing into the sign-in page with xdotool) and closes the client, so the
# measured starts find a stored session and database.
# Prints each run, the medians and the ratios to the bare window.
# Usage: tools/measure_start.sh [release build, default build/release] [bench build, default build/bench]
#   The release build needs the targets korvella and fake_service; the bench build bare_quick_window.
#   RUNS (default 3) sets the starts per figure. Kills only what it started.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
release=${1:-$root/build/release}
bench=${2:-$root/build/bench}
runs=${RUNS:-3}
release=$(cd "$release" 2>/dev/null && pwd) || { echo "measure: no release build folder" >&2; exit 1; }
bench=$(cd "$bench" 2>/dev/null && pwd) || { echo "measure: no bench build folder" >&2; exit 1; }
bare="$bench/bench/bare_quick_window"
[ -x "$bare" ] || { echo "measure: $bare is not built" >&2; exit 1; }
# shellcheck source=tools/measure_common.sh
source "$root/tools/measure_common.sh"
start_fake --demo=large
fresh_home() { rm -rf "${work:?}/fresh" && use_home "$work/fresh"; }
run_from_private_copy

# Resident memory 10 s after exec, then the program is stopped.
measure() {  # program arguments...
  start_program "$@"
  local left=$((started + 10000 - $(now_ms)))
  [ "$left" -gt 0 ] && sleep "$(awk -v m="$left" 'BEGIN { printf "%.3f", m / 1000 }')"
  kill -0 "$run_pid" 2>/dev/null || fail "$1 ended within 10 s"
  rss=$(rss_kib "$run_pid")
  # A signed-in start also stamps its first home frame and how long opening the database and preloading took.
  local home
  home=$(awk '/^home frame [0-9]+$/ { print $3; exit }' "$work/run.log")
  home_ms=$([ -n "$home" ] && echo $((home - started)) || echo "")
  stores_ms=$(awk '/^stores opened in [0-9]+$/ { print $4; exit }' "$work/run.log")
  stop_run
}

# Signs the large account in, waits for its data to arrive, and closes the client.
sign_in_large() {
  sign_in "large@korvella.local"
  sleep 8  # the communities and channels reach the database
  close_client
}

rss="" home_ms="" stores_ms=""
rm -rf "${work:?}/large" && use_home "$work/large"
sign_in_large

bf=() br=() af=() ar=() lf=() lr=() lh=() lo=()
for run in $(seq "$runs"); do
  fresh_home
  measure "$bare" --text && bf+=("$frame_ms") && br+=("$rss")
  fresh_home
  measure "$host" && af+=("$frame_ms") && ar+=("$rss")
  use_home "$work/large"
  measure "$host" && lf+=("$frame_ms") && lr+=("$rss")
  [ -n "$home_ms" ] && [ -n "$stores_ms" ] || fail "the signed-in start stamped no home frame or store opening"
  lh+=("$home_ms") && lo+=("$stores_ms")
  echo "run $run: bare ${bf[-1]} ms $(mib "${br[-1]}") MiB; (a) fresh ${af[-1]} ms $(mib "${ar[-1]}") MiB;" \
    "(b) signed-in large ${lf[-1]} ms $(mib "${lr[-1]}") MiB, home frame ${lh[-1]} ms, stores opened in ${lo[-1]} ms"
done

mbf=$(median "${bf[@]}") mbr=$(median "${br[@]}") maf=$(median "${af[@]}") mar=$(median "${ar[@]}")
mlf=$(median "${lf[@]}") mlr=$(median "${lr[@]}") mlh=$(median "${lh[@]}") mls=$(median "${lo[@]}")
echo "median of $runs starts: first frame after exec, resident 10 s after exec"
printf '  bare Qt Quick window, one text: %6s ms %8s MiB\n' "$mbf" "$(mib "$mbr")"
printf '  (a) fresh start at /login:      %6s ms %8s MiB\n' "$maf" "$(mib "$mar")"
printf '  (b) signed-in large account:    %6s ms %8s MiB\n' "$mlf" "$(mib "$mlr")"
printf '      its home frame after exec:  %6s ms; opening its database and preloading: %s ms (%.2fx)\n' \
  "$mlh" "$mls" "$(awk -v h="$mlh" -v s="$mls" 'BEGIN { print h / s }')"
awk -v bf="$mbf" -v br="$mbr" -v af="$maf" -v ar="$mar" -v lf="$mlf" -v lr="$mlr" 'BEGIN {
  printf "  ratios to the bare window: (a) first frame %.2f, memory %.2f; (b) first frame %.2f, memory %.2f\n",
    af / bf, ar / br, lf / bf, lr / br }'
