#!/usr/bin/env bash
# Resident memory, 10 s after start, on a private Xvfb display with an empty HOME:
#   (a) the client, started the way the run command does (tools/start_client.sh, fake service included);
#   (b) a bare Qt Quick program with one empty window of the client's size, shown as the client's is (and hidden);
#   (c) the program after one mini-program window was opened and closed (the host with the mini-program driver
#       application; 10 s after the window closed), alone and with its browser processes.
# Prints each run, the medians and the ratio a/b.
# Usage: tools/measure_memory.sh [release build, default build/release] [bench build, default build/bench]
#   The release build needs the targets korvella, fake_service and mini_program_app; the bench build
#   bare_quick_window. RUNS (default 3) sets the starts per figure. Kills only what it started.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
release=${1:-$root/build/release}
bench=${2:-$root/build/bench}
runs=${RUNS:-3}
release=$(cd "$release" 2>/dev/null && pwd) || { echo "measure: no release build folder" >&2; exit 1; }
bench=$(cd "$bench" 2>/dev/null && pwd) || { echo "measure: no bench build folder" >&2; exit 1; }
host="$release/host/korvella"
module="$release/host/mini_program_browser.so"
driver="$release/host/tests/mini_program_app.so"
bare="$bench/bench/bare_quick_window"
for file in "$host" "$module" "$driver" "$bare"; do
  [ -e "$file" ] || { echo "measure: $file is not built" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid="" group_pid="" page_pid=""
stop_group() {
  if [ -n "$group_pid" ]; then
    kill -- -"$group_pid" 2>/dev/null
    wait "$group_pid" 2>/dev/null
    group_pid=""
  fi
}
cleanup() {
  stop_group
  [ -n "$page_pid" ] && kill "$page_pid" 2>/dev/null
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

# A fresh private user for every start: nothing is read, cached or locked from an earlier one.
fresh_user() {
  rm -rf "${work:?}/home" "${work:?}/runtime"
  mkdir -p "$work/home" "$work/runtime" && chmod 700 "$work/runtime"
  export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config" \
    XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache"
}
unset WAYLAND_DISPLAY KORVELLA_API
export QT_QPA_PLATFORM=xcb
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY

rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0; }
# The process and everything below it.
tree_rss_kib() {
  local total=0 pid
  for pid in $1 $(pgrep -d ' ' -P "$1"); do
    if [ "$pid" != "$1" ]; then
      total=$((total + $(tree_rss_kib "$pid")))
    else
      total=$((total + $(rss_kib "$pid")))
    fi
  done
  echo "$total"
}
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Starts a command in a group of its own; `pid_of` names the process to measure within it.
start_group() {
  setsid "$@" >"$work/run.log" 2>&1 &
  group_pid=$!
}
find_child() {  # name
  local pid=""
  for _ in $(seq 100); do
    pid=$(pgrep -P "$group_pid" -x "$1" | head -n 1)
    [ -n "$pid" ] && break
    sleep 0.1
  done
  echo "$pid"
}

measure_client() {
  fresh_user
  start_group bash "$root/tools/start_client.sh" "$release"
  local pid
  pid=$(find_child korvella)
  [ -n "$pid" ] || fail "the client did not start"
  sleep 10
  kill -0 "$pid" 2>/dev/null || fail "the client ended within 10 s"
  result=$(rss_kib "$pid")
  stop_group
}

measure_bare() {  # extra arguments
  fresh_user
  start_group "$bare" "$@"
  sleep 10
  kill -0 "$group_pid" 2>/dev/null || fail "the bare program ended within 10 s"
  result=$(rss_kib "$group_pid")
  stop_group
}

# The page the driver opens: it posts one bridge message, which the driver answers by evaluating a script.
mkdir -p "$work/pages"
cat >"$work/pages/index.html" <<'HTML'
<!doctype html><html><head><title>measure</title></head>
<body><script>nativeBridge.postMessage({ready: true});</script>mini program</body></html>
HTML
page_port_file="$work/page_port"
python3 - "$work/pages" "$page_port_file" >"$work/pages.log" 2>&1 <<'PY' &
import functools, http.server, sys
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
open(sys.argv[2], "w").write(str(server.server_address[1]))
server.serve_forever()
PY
page_pid=$!
for _ in $(seq 50); do [ -s "$page_port_file" ] && break; sleep 0.1; done
[ -s "$page_port_file" ] || fail "the page server did not start"
page_url="http://127.0.0.1:$(cat "$page_port_file")/index.html"

mkdir -p "$work/program/data"
cp "$host" "$work/program/korvella"
ln -s "$driver" "$work/program/data/app.so"
ln -s "$module" "$work/program/$(basename "$module")"

measure_after_window() {  # result: the host alone; tree_result: with its browser processes
  fresh_user
  start_group "$work/program/korvella"
  for _ in $(seq 100); do grep -q "app: started" "$work/run.log" && break; sleep 0.1; done
  grep -q "app: started" "$work/run.log" || fail "the program with the driver did not start"
  timeout 30 "$work/program/korvella" "$page_url" >/dev/null 2>&1 || fail "the second start did not hand over"
  for _ in $(seq 300); do grep -q "app: event onWindowClosed" "$work/run.log" && break; sleep 0.1; done
  grep -q "app: evaluate: success" "$work/run.log" || fail "the mini-program page did not answer"
  grep -q "app: event onWindowClosed" "$work/run.log" || fail "the mini-program window did not close"
  sleep 10
  kill -0 "$group_pid" 2>/dev/null || fail "the program ended after the window closed"
  result=$(rss_kib "$group_pid")
  tree_result=$(tree_rss_kib "$group_pid")
  stop_group
}

result="" tree_result=""
a=() b=() bh=() c=() ct=()
for run in $(seq "$runs"); do
  measure_client && a+=("$result")
  measure_bare && b+=("$result")
  measure_bare --hidden && bh+=("$result")
  measure_after_window && c+=("$result") && ct+=("$tree_result")
  echo "run $run: (a) client $(mib "${a[-1]}") MiB, (b) bare shown $(mib "${b[-1]}") MiB," \
    "bare hidden $(mib "${bh[-1]}") MiB, (c) after a mini-program window $(mib "${c[-1]}") MiB" \
    "($(mib "${ct[-1]}") MiB with its browser processes)"
done

ma=$(median "${a[@]}") mb=$(median "${b[@]}") mbh=$(median "${bh[@]}") mc=$(median "${c[@]}") mct=$(median "${ct[@]}")
echo "median of $runs starts, resident 10 s after start:"
echo "  (a) client:                          $(mib "$ma") MiB"
echo "  (b) bare Qt Quick, window shown:     $(mib "$mb") MiB"
echo "      bare Qt Quick, window hidden:    $(mib "$mbh") MiB"
echo "  (c) after one mini-program window:   $(mib "$mc") MiB ($(mib "$mct") MiB with its browser processes)"
awk -v a="$ma" -v b="$mb" 'BEGIN { printf "  ratio a/b: %.3f\n", a / b }'
