#!/usr/bin/env bash
# Starts the client the way the run command does (tools/start_client.sh, fake service included) on a private
# Xvfb display and checks that a person could use it: the program is alive after 10 s with its window, a second
# start hands its link over and exits 0, and closing the window ends the program with 0.
# Usage: tools/smoke_start.sh [build folder, default build/release]. Kills only what it started.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build/release}
host="$build/host/korvella"
[ -x "$host" ] || { echo "smoke: $host is not built" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid="" starter_pid=""
cleanup() {
  [ -n "$starter_pid" ] && kill -- -"$starter_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "smoke: FAILED: $*" >&2
  echo "--- client output ---" >&2
  tail -n 40 "$work/client.log" >&2 2>/dev/null
  exit 1
}

# A private user: nothing of the person running this is read or locked.
mkdir -p "$work/home" "$work/runtime" && chmod 700 "$work/runtime"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config" \
  XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM KORVELLA_API
# The demo wallet's local nodes take seconds to come up and have tests of their own; the window does not need them.
export KORVELLA_DEMO_CHAINS=0
export QT_QPA_PLATFORM=xcb

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$work/display")"

setsid bash "$root/tools/start_client.sh" "$build" >"$work/client.log" 2>&1 &
starter_pid=$!

host_pid=""
for _ in $(seq 100); do
  host_pid=$(pgrep -P "$starter_pid" -x korvella | head -n 1)
  [ -n "$host_pid" ] && break
  sleep 0.1
done
[ -n "$host_pid" ] || fail "the client did not start"
sleep 10
kill -0 "$host_pid" 2>/dev/null || fail "the client ended within 10 s"
python3 "$root/tools/testing/x11_window.py" find "$host_pid" || fail "the client has no window after 10 s"
echo "smoke: the client runs with its window after 10 s"

timeout 30 "$host" "korvella://smoke/second-start" >"$work/second.log" 2>&1
rc=$?
[ $rc -eq 0 ] || fail "a second start exited $rc"
for _ in $(seq 50); do grep -q "Another start handed over" "$work/client.log" && break; sleep 0.1; done
grep -q "Another start handed over" "$work/client.log" || fail "the running client did not receive the second start's link"
kill -0 "$host_pid" 2>/dev/null || fail "the client ended after the second start"
echo "smoke: a second start handed its link over and exited 0"

python3 "$root/tools/testing/x11_window.py" close "$host_pid" || fail "no window to close"
rc=""
for _ in $(seq 150); do
  if ! kill -0 "$starter_pid" 2>/dev/null; then
    wait "$starter_pid"
    rc=$?
    break
  fi
  sleep 0.1
done
[ -n "$rc" ] || fail "the client did not end within 15 s of closing its window"
starter_pid=""
[ "$rc" -eq 0 ] || fail "closing the window ended the client with $rc"
echo "smoke: closing the window ended the client with 0"
