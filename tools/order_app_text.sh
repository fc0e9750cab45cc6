#!/usr/bin/env bash
# Writes app/text_order.txt: the resource objects' trees, then the functions of app.so that start-up runs, in the
# order the optimised link lays them out. app.so's code is 40 MB, of which a start touches a few; each touch maps the
# 64 KB around it, so touched functions scattered through the file keep most of it resident. Laid out together they
# fill a few MB.
# Runs the client under callgrind on a private Xvfb display, in turn: the sign-in screen (fresh HOME), the demo
# account signed in with "general" open, and the large account; each start's functions follow the ones before.
# Usage: tools/order_app_text.sh [release build, default build/release]
#   Needs valgrind and a release build with korvella and fake_service. Takes a few minutes.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
release=${1:-$root/build/release}
release=$(cd "$release" 2>/dev/null && pwd) || { echo "order: no release build folder" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "order: needs valgrind" >&2; exit 1; }
# shellcheck source=tools/measure_common.sh
source "$root/tools/measure_common.sh"
start_fake --demo=large
prepare_demo
prepare_large

# One start under callgrind, ended once it has shown what it is traced for and gone quiet. Valgrind slows the
# client some forty times, and a loaded machine as much again, so no fixed wait holds: each start waits for its own
# log lines (the sign-in route; the demo's channel route and home frame; the large account's home frame), then for
# its log to stop growing for QUIET seconds, which covers the channel's messages and what shows after them.
WAIT=${WAIT:-900} QUIET=${QUIET:-30}
trace() {  # name, the log lines it must reach...
  local name=$1 line
  shift
  valgrind --tool=callgrind --demangle=no --dump-instr=no --callgrind-out-file="$work/trace.$name" \
    "$host" >"$work/run.log" 2>&1 &
  run_pid=$!
  local waited=0
  for line in "$@"; do
    until grep -qF -- "$line" "$work/run.log"; do
      kill -0 "$run_pid" 2>/dev/null || fail "the client ended under callgrind before \"$line\" ($name)"
      [ "$waited" -ge "$WAIT" ] || { sleep 1; waited=$((waited + 1)); continue; }
      fail "no \"$line\" under callgrind within $WAIT s ($name): its functions would be missing from the order"
    done
    echo "order: $name reached \"$line\" after $waited s"
  done
  local size=-1 still=0
  while [ "$still" -lt "$QUIET" ] && [ "$waited" -lt $((2 * WAIT)) ]; do
    sleep 1
    waited=$((waited + 1))
    local now
    now=$(stat -c %s "$work/run.log")
    if [ "$now" = "$size" ]; then still=$((still + 1)); else still=0 size=$now; fi
  done
  [ "$still" -ge "$QUIET" ] || echo "order: $name never went quiet; ended after $waited s" >&2
  stop_run
  [ -s "$work/trace.$name" ] || fail "callgrind wrote nothing for $name"
}
fresh_home
trace signin "Route didPush: /login"
use_home "$work/demo"
trace demo "Route didPush: /channels/" "home frame"
use_home "$work/large"
trace large "home frame"

python3 - "$root/app/text_order.txt" "$work"/trace.signin "$work"/trace.demo "$work"/trace.large <<'PY'
import re, sys
out, traces = sys.argv[1], sys.argv[2:]
# First the resource objects' trees and names, which every resource lookup reads (app/CMakeLists.txt gives them
# sections of their own); then the functions.
order = ["_ZL18qt_resource_struct", "_ZL16qt_resource_name"]
seen = set(order)
for path in traces:
    objects, names, ob = {}, {}, None
    for line in open(path, errors="replace"):
        m = re.match(r"^(c?ob|c?fn)=\((\d+)\)(?: (.*))?$", line.rstrip("\n"))
        if not m:
            continue
        kind, key, text = m[1], m[2], m[3]
        table = objects if kind.endswith("ob") else names
        if text:
            table[key] = text
        if kind == "ob":
            ob = objects.get(key, "")
        elif kind == "fn" and ob.endswith("/app.so"):
            name = names.get(key, "")
            # callgrind names an inlined copy or a symbol-less stretch by address
            if name and not name.startswith("0x") and name not in seen:
                seen.add(name)
                order.append(name)
with open(out, "w") as f:
    f.write("\n".join(order) + "\n")
print(f"order: {len(order) - 2} functions of app.so written to {out}")
PY
