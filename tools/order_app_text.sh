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

# One start under callgrind, ended 45 s after its first frame: valgrind slows it some forty times, and the home
# takes that long to fetch and show its first conversation.
trace() {  # name
  valgrind --tool=callgrind --demangle=no --dump-instr=no --callgrind-out-file="$work/trace.$1" \
    "$host" >"$work/run.log" 2>&1 &
  run_pid=$!
  for _ in $(seq 600); do
    grep -q '^first frame [0-9]*$' "$work/run.log" && break
    kill -0 "$run_pid" 2>/dev/null || fail "the client ended under callgrind"
    sleep 0.5
  done
  grep -q '^first frame [0-9]*$' "$work/run.log" || fail "no first frame under callgrind within 300 s"
  sleep 45
  stop_run
  [ -s "$work/trace.$1" ] || fail "callgrind wrote nothing for $1"
}
fresh_home
trace signin
use_home "$work/demo"
trace demo
use_home "$work/large"
trace large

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
