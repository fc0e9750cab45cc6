#!/usr/bin/env bash
# Writes app/text_order.txt: the resource objects' trees, then the functions of app.so that start-up runs, then the
# read-only data it reads, in the order the optimised link lays them out. app.so's code is 40 MB, of which a start
# touches a few; each touch maps the 64 KB around it, so touched functions scattered through the file keep most of
# it resident. Laid out together they fill a few MB.
# Runs the client under callgrind on a private Xvfb display, in turn: the sign-in screen (fresh HOME), the demo
# account signed in with "general" open (twice: replies, timers and retries fall differently from one start to the
# next, and two traces of it differ by some 200 functions), and the large account; each start's functions follow
# the ones before.
# The read-only data (the documents' compiled units, 11 MB of which a start reads 0.5 to 2.5 MB, and the objects
# beside them) comes from the same three starts run again natively, each PASSES times (default 3) with app.so's
# pages read one at a time (tools/testing/read_touched_pages.c): the objects whose pages are resident after any of
# them were read.
# Usage: tools/order_app_text.sh [release build, default build/release]
#   Needs valgrind, a C compiler and a release build with korvella and fake_service. Takes a few minutes.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
release=${1:-$root/build/release}
release=$(cd "$release" 2>/dev/null && pwd) || { echo "order: no release build folder" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "order: needs valgrind" >&2; exit 1; }
command -v cc >/dev/null || { echo "order: needs a C compiler" >&2; exit 1; }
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
settle() {  # name, the log lines it must reach...; the client runs as run_pid
  local name=$1 line
  shift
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
}
trace() {  # name, the log lines it must reach...
  valgrind --tool=callgrind --demangle=no --dump-instr=no --callgrind-out-file="$work/trace.$1" \
    "$host" >"$work/run.log" 2>&1 &
  run_pid=$!
  settle "$@"
  stop_run
  [ -s "$work/trace.$1" ] || fail "callgrind wrote nothing for $1"
}
# The same start natively, app.so read page by page from a cold page cache; writes the file offsets of its resident
# pages (file-backed or copied) to pages.NAME.
touched() {  # name, the log lines it must reach...
  python3 - "$host" "$(dirname "$host")"/*.so "$(dirname "$host")"/data/*.so <<'PY'
import os, sys
for path in sys.argv[1:]:
    fd = os.open(path, os.O_RDONLY)
    os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
    os.close(fd)
PY
  env LD_AUDIT="$work/read_touched_pages.so" "$host" >"$work/run.log" 2>&1 &
  run_pid=$!
  QUIET=10 settle "$@"
  python3 - "$run_pid" >"$work/pages.$1" <<'PY' || fail "cannot read the pages of app.so ($1)"
import re, struct, sys
pid = sys.argv[1]
with open(f"/proc/{pid}/maps") as maps, open(f"/proc/{pid}/pagemap", "rb") as pagemap:
    for line in maps:
        m = re.match(r"^([0-9a-f]+)-([0-9a-f]+) \S+ ([0-9a-f]+) \S+ \S+\s*(\S*)$", line.rstrip("\n"))
        if not m or not m[4].endswith("/app.so"):
            continue
        start, end, offset = int(m[1], 16), int(m[2], 16), int(m[3], 16)
        pagemap.seek(start // 4096 * 8)
        entries = pagemap.read((end - start) // 4096 * 8)
        for i in range(len(entries) // 8):
            if struct.unpack_from("<Q", entries, i * 8)[0] >> 63:
                print(offset + i * 4096)
PY
  stop_run
  [ -s "$work/pages.$1" ] || fail "no page of app.so was resident ($1)"
}
# KEEP_FUNCTIONS=1 keeps the functions of the current order and lays out the read-only data alone again: for a change
# that moves data but no code, without the callgrind starts.
if [ "${KEEP_FUNCTIONS:-0}" = 1 ]; then
  [ -s "$root/app/text_order.txt" ] || fail "no order to keep the functions of"
else
  fresh_home
  trace signin "Route didPush: /login"
  use_home "$work/demo"
  trace demo "Route didPush: /channels/" "home frame"
  trace demo.again "Route didPush: /channels/" "home frame"
  use_home "$work/large"
  trace large "home frame"
fi
cc -shared -fPIC -O2 -o "$work/read_touched_pages.so" "$root/tools/testing/read_touched_pages.c" ||
  fail "cannot build the page reader"
run_from_private_copy
# What one start reads varies from the next (which replies come first, what a timer finds, which image decodes on
# which thread), and an object a measured start reads outside the ordered part costs the 64 KB around it: each start
# is read PASSES times and the order takes the pages any of them read.
PASSES=${PASSES:-3}
passes() {  # name, the log lines it must reach...
  local name=$1 pass
  for pass in $(seq "$PASSES"); do
    [ "$name" = signin ] && fresh_home
    touched "$name.$pass" "${@:2}"
    echo "order: $name pass $pass read $(wc -l <"$work/pages.$name.$pass") pages of app.so"
  done
  sort -un "$work/pages.$name".* >"$work/pages.$name"
  echo "order: $name read $(wc -l <"$work/pages.$name") pages of app.so in $PASSES passes"
}
passes signin "Route didPush: /login"
use_home "$work/demo"
passes demo "Route didPush: /channels/" "home frame"
use_home "$work/large"
passes large "home frame"
library="$(dirname "$host")/data/app.so"
nm --defined-only --print-size "$library" >"$work/symbols" || fail "cannot list the symbols of app.so"
# name, address, size of each section
readelf -SW "$library" |
  sed -n 's/^ *\[ *[0-9]*\] *\(\S*\) *\S* *\([0-9a-f]*\) *[0-9a-f]* *\([0-9a-f]*\).*/\1 \2 \3/p' >"$work/sections" ||
  fail "cannot list the sections of app.so"

python3 - "$root/app/text_order.txt" "$work" "${KEEP_FUNCTIONS:-0}" <<'PY'
import re, sys
out, work, keep = sys.argv[1], sys.argv[2], sys.argv[3] == "1"
starts = ["signin", "demo", "large"]
traces = [] if keep else [f"{work}/trace.{name}" for name in ["signin", "demo", "demo.again", "large"]]
# First the resource objects' trees and names, which every resource lookup reads (app/CMakeLists.txt gives them
# sections of their own); then the functions.
order = ["_ZL18qt_resource_struct", "_ZL16qt_resource_name"]
if keep:
    kept = [line.strip() for line in open(out) if line.strip()]
    order = kept[:next(i for i, name in enumerate(kept) if name.endswith("7qmlDataE"))]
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
functions = len(order) - 2
# Then the read-only data those starts read, from the symbols of .rodata (the names given once, weak and unique ones
# too): first the documents' compiled units (qmlcachegen's qmlData), read when the page of a unit's first byte, where
# its header lies, is resident, unless that page also holds the end of a neighbour read for its own sake (a unit whose
# header alone is read, looked up and checked but not loaded, costs the 64 KB mapped around that page wherever it lies);
# then any other object with a resident page, unless it fills whole pages of its own and none of those is resident, or
# it is larger than 64 KB for each resident page. The link lays out the ones in sections of their own (the QML modules'
# libraries and the resource objects, app/CMakeLists.txt, and any weak object) in this order at the head of .rodata.
rodata = next(line.split() for line in open(f"{work}/sections") if line.split()[:1] == [".rodata"])
low, high = int(rodata[1], 16), int(rodata[1], 16) + int(rodata[2], 16)
symbols, counts = [], {}
for line in open(f"{work}/symbols"):
    fields = line.split()
    if len(fields) == 4 and fields[2] in "rRVu":
        counts[fields[3]] = counts.get(fields[3], 0) + 1
        if low <= int(fields[0], 16) < high:
            symbols.append((int(fields[0], 16), max(int(fields[1], 16), 1), fields[3]))
units = sorted(entry for entry in symbols if entry[2].endswith("7qmlDataE"))
pages = {name: {int(line) // 4096 for line in open(f"{work}/pages.{name}")} for name in starts}
holders = {}  # page: the units with a byte in it
for address, size, symbol in units:
    for page in range(address // 4096, (address + size - 1) // 4096 + 1):
        holders.setdefault(page, []).append(symbol)
documents = len(order)
for name in starts:
    for address, size, symbol in units:
        first, last = address // 4096, (address + size - 1) // 4096
        if symbol in seen or first not in pages[name]:
            continue
        more = any(page in pages[name] for page in range(first + 1, last + 1))
        neighbours = [other for other in holders[first] if other != symbol]
        if more or first == last or not any(other in seen for other in neighbours):
            seen.add(symbol)
            order.append(symbol)
documents = len(order) - documents
for name in starts:
    for address, size, symbol in symbols:
        if symbol in seen or counts[symbol] > 1:
            continue
        spanned = range(address // 4096, (address + size - 1) // 4096 + 1)
        owned = [page for page in spanned if page * 4096 >= address and (page + 1) * 4096 <= address + size]
        read = sum(page in pages[name] for page in (owned or spanned))
        # A large object of which a start reads a few pages costs less where it lies, the 64 KB around each of them.
        if read and size <= read * 65536:
            seen.add(symbol)
            order.append(symbol)
with open(out, "w") as f:
    f.write("\n".join(order) + "\n")
others = len(order) - 2 - functions - documents
print(f"order: {functions} functions, {documents} compiled documents and {others} other read-only objects of app.so "
      f"written to {out}")
PY
