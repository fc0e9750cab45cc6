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
host="$release/host/korvella"
fake="$release/tools/fake_service/fake_service"
bare="$bench/bench/bare_quick_window"
for file in "$host" "$fake" "$bare"; do
  [ -x "$file" ] || { echo "measure: $file is not built" >&2; exit 1; }
done
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "measure: needs Xvfb and xdotool" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid="" fake_pid="" run_pid=""
stop_run() {
  if [ -n "$run_pid" ]; then
    kill "$run_pid" 2>/dev/null
    wait "$run_pid" 2>/dev/null
    run_pid=""
  fi
}
cleanup() {
  stop_run
  [ -n "$fake_pid" ] && kill "$fake_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "measure: FAILED: $*" >&2
  tail -n 30 "$work/run.log" >&2 2>/dev/null
  exit 1
}

# A private user: nothing is read, cached or locked from another one.
use_home() {  # folder
  mkdir -p "$1/home" "$1/runtime" && chmod 700 "$1/runtime"
  export HOME="$1/home" XDG_RUNTIME_DIR="$1/runtime" XDG_CONFIG_HOME="$1/home/.config" \
    XDG_DATA_HOME="$1/home/.local/share" XDG_CACHE_HOME="$1/home/.cache"
}
fresh_home() { rm -rf "${work:?}/fresh" && use_home "$work/fresh"; }
# No session bus: the client keeps its session in its file store, inside HOME.
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
export QT_QPA_PLATFORM=xcb KORVELLA_FIRST_FRAME_STAMP=1

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY

# One fake service for every start: its tokens stay valid for the whole measurement.
"$fake" --demo=large --ports-file "$work/ports" >"$work/fake.log" 2>&1 &
fake_pid=$!
for _ in $(seq 300); do [ -s "$work/ports" ] && break; sleep 0.1; done
[ -s "$work/ports" ] || fail "the fake service did not start"
# shellcheck disable=SC1091
source "$work/ports"
export KORVELLA_API="http://127.0.0.1:$HTTP_PORT" KORVELLA_SOCKET="ws://127.0.0.1:$WS_PORT" \
  KORVELLA_OPEN_API="http://127.0.0.1:$OPEN_PORT" KORVELLA_WALLET_API="http://127.0.0.1:$WALLET_PORT"

now_ms() { date +%s%3N; }
rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Starts a program and waits for its first frame: `started` is the exec time, `frame_ms` the time to the frame.
start_program() {  # program arguments...
  started=$(now_ms)
  "$@" >"$work/run.log" 2>&1 &
  run_pid=$!
  local stamp=""
  for _ in $(seq 600); do
    stamp=$(awk '/^first frame [0-9]+$/ { print $3; exit }' "$work/run.log")
    [ -n "$stamp" ] && break
    kill -0 "$run_pid" 2>/dev/null || fail "$1 ended before its first frame"
    sleep 0.05
  done
  [ -n "$stamp" ] || fail "$1 painted no frame within 30 s"
  frame_ms=$((stamp - started))
}
# Resident memory 10 s after exec, then the program is stopped.
measure() {  # program arguments...
  start_program "$@"
  local left=$((started + 10000 - $(now_ms)))
  [ "$left" -gt 0 ] && sleep "$(awk -v m="$left" 'BEGIN { printf "%.3f", m / 1000 }')"
  kill -0 "$run_pid" 2>/dev/null || fail "$1 ended within 10 s"
  rss=$(rss_kib "$run_pid")
  stop_run
}

# Signs the large account in through the sign-in page, waits for its data to arrive, and closes the client.
# The page's controls sit at fixed places of the 1080 x 720 window.
sign_in_large() {
  start_program "$host"
  local window=""
  for _ in $(seq 100); do
    window=$(xdotool search --pid "$run_pid" --onlyvisible 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || fail "the client's window was not found"
  sleep 2
  click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.5; }
  click "$EMAIL_X" "$EMAIL_Y"  # the page opens on e-mail sign-in
  xdotool type --delay 20 "large@korvella.local"
  click "$PASSWORD_X" "$PASSWORD_Y"
  xdotool type --delay 20 "demo-password"
  click "$LOGIN_X" "$LOGIN_Y"
  # The file store's entry "loggedInUser" (hex-encoded name) is written once the sign-in went through.
  local session="$XDG_DATA_HOME/korvella/secure-store/6c6f67676564496e55736572.secret"
  for _ in $(seq 300); do
    [ -s "$session" ] && break
    sleep 0.1
  done
  [ -s "$session" ] || fail "signing the large account in did not store a session"
  sleep 8  # the communities and channels reach the database
  python3 "$root/tools/testing/x11_window.py" close "$run_pid" >/dev/null 2>&1
  for _ in $(seq 100); do kill -0 "$run_pid" 2>/dev/null || break; sleep 0.1; done
  stop_run
}
EMAIL_X=${EMAIL_X:-539} EMAIL_Y=${EMAIL_Y:-251}
PASSWORD_X=${PASSWORD_X:-539} PASSWORD_Y=${PASSWORD_Y:-311}
LOGIN_X=${LOGIN_X:-539} LOGIN_Y=${LOGIN_Y:-413}

started="" frame_ms="" rss=""
rm -rf "${work:?}/large" && use_home "$work/large"
sign_in_large

bf=() br=() af=() ar=() lf=() lr=()
for run in $(seq "$runs"); do
  fresh_home
  measure "$bare" --text && bf+=("$frame_ms") && br+=("$rss")
  fresh_home
  measure "$host" && af+=("$frame_ms") && ar+=("$rss")
  use_home "$work/large"
  measure "$host" && lf+=("$frame_ms") && lr+=("$rss")
  echo "run $run: bare ${bf[-1]} ms $(mib "${br[-1]}") MiB; (a) fresh ${af[-1]} ms $(mib "${ar[-1]}") MiB;" \
    "(b) signed-in large ${lf[-1]} ms $(mib "${lr[-1]}") MiB"
done

mbf=$(median "${bf[@]}") mbr=$(median "${br[@]}") maf=$(median "${af[@]}") mar=$(median "${ar[@]}")
mlf=$(median "${lf[@]}") mlr=$(median "${lr[@]}")
echo "median of $runs starts: first frame after exec, resident 10 s after exec"
printf '  bare Qt Quick window, one text: %6s ms %8s MiB\n' "$mbf" "$(mib "$mbr")"
printf '  (a) fresh start at /login:      %6s ms %8s MiB\n' "$maf" "$(mib "$mar")"
printf '  (b) signed-in large account:    %6s ms %8s MiB\n' "$mlf" "$(mib "$mlr")"
awk -v bf="$mbf" -v br="$mbr" -v af="$maf" -v ar="$mar" -v lf="$mlf" -v lr="$mlr" 'BEGIN {
  printf "  ratios to the bare window: (a) first frame %.2f, memory %.2f; (b) first frame %.2f, memory %.2f\n",
    af / bf, ar / br, lf / bf, lr / br }'
