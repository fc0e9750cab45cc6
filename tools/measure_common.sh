# Shared by the measurement scripts (sourced, not run): a private Xvfb display, one fake service, private HOME
# folders, starting a program until its first frame, and signing an account in through the sign-in page.
# The sourcing script sets `release` (a release build folder with korvella and fake_service) first.
host="$release/host/korvella"
fake="$release/tools/fake_service/fake_service"
for file in "$host" "$fake"; do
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
start_fake() {  # fake service arguments...
  "$fake" "$@" --ports-file "$work/ports" >"$work/fake.log" 2>&1 &
  fake_pid=$!
  for _ in $(seq 300); do [ -s "$work/ports" ] && break; sleep 0.1; done
  [ -s "$work/ports" ] || fail "the fake service did not start"
  # shellcheck disable=SC1091
  source "$work/ports"
  export KORVELLA_API="http://127.0.0.1:$HTTP_PORT" KORVELLA_SOCKET="ws://127.0.0.1:$WS_PORT" \
    KORVELLA_OPEN_API="http://127.0.0.1:$OPEN_PORT" KORVELLA_WALLET_API="http://127.0.0.1:$WALLET_PORT"
}

# A build leaves what it wrote in the page cache in large folios, which the kernel maps whole at the first touch
# (47 MiB of app.so at the sign-in screen, 32 MiB read from disk), and no eviction takes out the pages another
# process maps (a test, an hour-long run of the same build). So the client runs from a private copy whose files
# leave the cache before the rounds, as an installed program's are at a start from disk. Sets `host` to the copy.
run_from_private_copy() {
  local client="$work/client"
  mkdir -p "$client/data"
  cp "$host" "$client/korvella" && cp "$release"/host/*.so "$client/" && cp "$release"/host/data/*.so "$client/data/" ||
    fail "cannot copy the client"
  host="$client/korvella"
  python3 - "$host" "$client"/*.so "$client"/data/*.so "$release"/engine/*.so <<'PY'
import os, sys
for path in sys.argv[1:]:
    fd = os.open(path, os.O_RDONLY)
    os.fsync(fd)  # pages just written stay in the cache until they are on disk
    os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
    os.close(fd)
PY
  if command -v fincore >/dev/null; then
    local left
    left=$(fincore --bytes --noheadings --output RES "$client/data/app.so" 2>/dev/null)
    [ "${left:-0}" -gt 0 ] && echo "measure: $(mib $((left / 1024))) MiB of the copied app.so stayed in the page cache"
  fi
  return 0
}

now_ms() { date +%s%3N; }
rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0; }
# The anonymous part alone: file pages come and go with other programs' use of the page cache.
anon_kib() { awk '/^RssAnon:/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Starts a program and waits for its first frame: `started` is the exec time, `frame_ms` the time to the frame.
started="" frame_ms=""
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

# Starts the client, signs `email` in through the sign-in page (its controls sit at fixed places of the
# 1080 x 720 window) and waits until the session is stored. The client keeps running.
EMAIL_X=${EMAIL_X:-397} EMAIL_Y=${EMAIL_Y:-272}
PASSWORD_X=${PASSWORD_X:-397} PASSWORD_Y=${PASSWORD_Y:-332}
LOGIN_X=${LOGIN_X:-397} LOGIN_Y=${LOGIN_Y:-434}
sign_in() {  # email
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
  xdotool type --delay 20 "$1"
  click "$PASSWORD_X" "$PASSWORD_Y"
  xdotool type --delay 20 "demo-password"
  click "$LOGIN_X" "$LOGIN_Y"
  # The file store's entry "loggedInUser" (hex-encoded name) is written once the sign-in went through.
  local session="$XDG_DATA_HOME/korvella/secure-store/6c6f67676564496e55736572.secret"
  for _ in $(seq 300); do
    [ -s "$session" ] && break
    sleep 0.1
  done
  [ -s "$session" ] || fail "signing $1 in did not store a session"
}
# Closes the client's window and waits for it to end.
close_client() {
  python3 "$root/tools/testing/x11_window.py" close "$run_pid" >/dev/null 2>&1
  for _ in $(seq 100); do kill -0 "$run_pid" 2>/dev/null || break; sleep 0.1; done
  stop_run
}

fresh_home() { rm -rf "${work:?}/fresh" && use_home "$work/fresh"; }

# The demo account, signed in once, opens its community (on "general", the top channel) and is closed: every
# later start opens "general" again, the channel it was in last. The community is the rail's first, at a fixed
# place of the window.
COMMUNITY_X=${COMMUNITY_X:-36} COMMUNITY_Y=${COMMUNITY_Y:-105}
prepare_demo() {
  rm -rf "${work:?}/demo" && use_home "$work/demo"
  sign_in "demo@korvella.local"
  sleep 4
  local window
  window=$(xdotool search --pid "$run_pid" --onlyvisible 2>/dev/null | head -n 1)
  # The fake service offers a newer version, and its dialog's barrier takes the first press (closing the dialog)
  # when it is up; a second press on the community, once it is selected, opens the same channel again.
  xdotool mousemove --window "$window" "$COMMUNITY_X" "$COMMUNITY_Y" click 1
  sleep 2
  xdotool mousemove --window "$window" "$COMMUNITY_X" "$COMMUNITY_Y" click 1
  sleep 4
  close_client
}
prepare_large() {
  rm -rf "${work:?}/large" && use_home "$work/large"
  sign_in "large@korvella.local"
  sleep 8
  close_client
}
