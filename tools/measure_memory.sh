#!/usr/bin/env bash
# Resident memory, 10 s after exec, on a private Xvfb display, in interleaved rounds of:
#   (b) the floor: a bare Qt Quick window with one text (bench/bare_quick_window --text), fresh HOME;
#   (a) the client at the sign-in screen, fresh HOME;
#   (d) the demo account signed in, "general" open (the channel it was in last opens again);
#   (e) the large demo account (100 communities, 5,000 channels) signed in, its home frame shown;
#   (c) when the release build has the mini-program driver: the host after one mini-program window was opened
#       and closed (10 s after the window closed), alone and with its browser processes.
# Beside each total, where it lies (from /proc/PID/smaps): anonymous memory by kind (the main heap, the other
# threads' malloc arenas, thread stacks, other blocks and the largest of them, relocations: the copied pages of
# mapped files), the mapped files, shared memory, the thread count and the threads by name; the top mapped files
# of the client beside the bare window's, and what the demo start holds over the sign-in screen. Then one
# heaptrack run of (a), (b), (d) and (e) (HEAPTRACK=0 skips it): the peak heap, and the heap at the peak and the
# heap still held at the kill by owner (the innermost frame of a known part), with the frames that made the
# largest owners' held heap, and the held heap the demo start adds over the sign-in screen by owner.
# Prints each run, the medians and the ratios to the bare window.
# Usage: tools/measure_memory.sh [release build, default build/release] [bench build, default build/bench]
#   The release build needs the targets korvella and fake_service (and mini_program_app for (c)); the bench
#   build bare_quick_window. RUNS (default 3) sets the starts per figure. ARENAS=N starts the client (never the
#   bare window) with N malloc arenas in place of its own cap. Kills only what it started.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
release=${1:-$root/build/release}
bench=${2:-$root/build/bench}
runs=${RUNS:-3}
release=$(cd "$release" 2>/dev/null && pwd) || { echo "measure: no release build folder" >&2; exit 1; }
bench=$(cd "$bench" 2>/dev/null && pwd) || { echo "measure: no bench build folder" >&2; exit 1; }
bare="$bench/bench/bare_quick_window"
[ -x "$bare" ] || { echo "measure: $bare is not built" >&2; exit 1; }
module="$release/host/mini_program_browser.so"
driver="$release/host/tests/mini_program_app.so"
with_window=0
[ -e "$module" ] && [ -e "$driver" ] && with_window=1
# shellcheck source=tools/measure_common.sh
source "$root/tools/measure_common.sh"
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
start_fake --demo=large
mkdir -p "$work/figures"
# The client keeps a user's MALLOC_ARENA_MAX; glibc reads it before the first thread.
client_env=()
[ -n "${ARENAS:-}" ] && client_env=(env "MALLOC_ARENA_MAX=$ARENAS") && echo "the client with $ARENAS malloc arenas"

# One process's resident memory by kind, as "key<TAB>KiB" lines (threads and thread names as counts).
breakdown() {  # pid output-file
  python3 - "$1" >"$2" 2>/dev/null <<'PY'
import collections, os, re, sys
pid = sys.argv[1]
kinds = collections.Counter()
files = collections.Counter()
maps = []
cur = None
for line in open(f"/proc/{pid}/smaps"):
    head = re.match(r"^([0-9a-f]+)-([0-9a-f]+) (\S+) \S+ \S+ \S+\s*(.*)$", line)
    if head:
        cur = {"start": int(head[1], 16), "end": int(head[2], 16), "perms": head[3], "path": head[4].strip(),
               "Rss": 0, "Anonymous": 0}
        maps.append(cur)
        continue
    field = re.match(r"^(Rss|Anonymous):\s+(\d+) kB", line)
    if field and cur:
        cur[field[1]] = int(field[2])
ARENA = 64 << 20  # glibc's heap size for the arenas of other threads, aligned to it
largest = 0
for i, m in enumerate(maps):
    path, rss = m["path"], m["Rss"]
    if path == "[heap]":
        kinds["main heap"] += rss
    elif path == "[stack]":
        kinds["thread stacks"] += rss
    elif path.startswith("/") and not path.startswith(("/memfd:", "/dev/", "/SYSV")) and "(deleted)" not in path:
        kinds["relocations"] += m["Anonymous"]
        kinds["mapped files"] += rss - m["Anonymous"]
        files[os.path.basename(path)] += rss
    elif path.startswith(("/memfd:", "/dev/", "/SYSV")) or "(deleted)" in path:
        kinds["shared memory"] += rss
    elif path in ("[vdso]", "[vvar]", "[vsyscall]"):
        kinds["other blocks"] += rss
    else:
        prev = maps[i - 1] if i else None
        guarded = prev and prev["perms"].startswith("---") and prev["end"] == m["start"] \
            and prev["end"] - prev["start"] <= 64 << 10
        if m["start"] % ARENA == 0 and m["end"] - m["start"] <= ARENA and m["perms"].startswith("rw"):
            kinds["thread arenas"] += rss
        elif guarded and m["perms"].startswith("rw"):
            kinds["thread stacks"] += rss
        else:
            kinds["other blocks"] += rss
            largest = max(largest, rss)
kinds["  largest other block"] = largest
status = open(f"/proc/{pid}/status").read()
status_field = lambda name: re.search(name + r":\s+(\d+)", status)[1]
print(f"total\t{status_field('VmRSS')}")
for kind in ("main heap", "thread arenas", "thread stacks", "other blocks", "  largest other block", "relocations",
             "mapped files", "shared memory"):
    print(f"{kind}\t{kinds[kind]}")
print(f"threads\t{status_field('Threads')}")
names = collections.Counter()
for task in os.listdir(f"/proc/{pid}/task"):
    try:
        names[re.sub(r"[0-9]+$", "N", open(f"/proc/{pid}/task/{task}/comm").read().strip())] += 1
    except OSError:
        pass
for name, count in names.items():
    print(f"thread:{name}\t{count}")
for name, kib in files.items():
    print(f"file:{name}\t{kib}")
PY
}

# Resident memory and its breakdown 10 s after exec; the program is stopped then. `result` is the total.
result=""
measure() {  # figure program arguments...
  local figure=$1; shift
  if [ "$figure" = bare ]; then start_program "$@"; else start_program "${client_env[@]}" "$@"; fi
  local left=$((started + 10000 - $(now_ms)))
  [ "$left" -gt 0 ] && sleep "$(awk -v m="$left" 'BEGIN { printf "%.3f", m / 1000 }')"
  kill -0 "$run_pid" 2>/dev/null || fail "$1 ended within 10 s"
  result=$(rss_kib "$run_pid")
  breakdown "$run_pid" "$work/figures/$figure.$run"
  stop_run
}
# (c): the host with the mini-program driver as its application; the page posts one bridge message, which the
# driver answers by evaluating a script.
if [ "$with_window" = 1 ]; then
  mkdir -p "$work/pages" "$work/program/data"
  cat >"$work/pages/index.html" <<'HTML'
<!doctype html><html><head><title>measure</title></head>
<body><script>nativeBridge.postMessage({ready: true});</script>mini program</body></html>
HTML
  python3 - "$work/pages" "$work/page_port" >"$work/pages.log" 2>&1 <<'PY' &
import functools, http.server, sys
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
open(sys.argv[2], "w").write(str(server.server_address[1]))
server.serve_forever()
PY
  page_pid=$!
  # The shared clean-up, and the page server.
  trap 'kill "$page_pid" 2>/dev/null; cleanup' EXIT
  for _ in $(seq 50); do [ -s "$work/page_port" ] && break; sleep 0.1; done
  [ -s "$work/page_port" ] || fail "the page server did not start"
  page_url="http://127.0.0.1:$(cat "$work/page_port")/index.html"
  cp "$host" "$work/program/korvella"
  ln -s "$driver" "$work/program/data/app.so"
  ln -s "$module" "$work/program/$(basename "$module")"
fi
rss_tree_kib() {  # the process and everything below it
  local total pid
  total=$(rss_kib "$1")
  for pid in $(pgrep -P "$1"); do total=$((total + $(rss_tree_kib "$pid"))); done
  echo "$total"
}
tree_result=""
measure_after_window() {
  fresh_home
  KORVELLA_APP_TRACE=1 "$work/program/korvella" >"$work/run.log" 2>&1 &
  run_pid=$!
  for _ in $(seq 100); do grep -q "app: started" "$work/run.log" && break; sleep 0.1; done
  grep -q "app: started" "$work/run.log" || fail "the program with the driver did not start"
  timeout 30 "$work/program/korvella" "$page_url" >/dev/null 2>&1 || fail "the second start did not hand over"
  for _ in $(seq 300); do grep -q "app: event onWindowClosed" "$work/run.log" && break; sleep 0.1; done
  grep -q "app: evaluate: success" "$work/run.log" || fail "the mini-program page did not answer"
  grep -q "app: event onWindowClosed" "$work/run.log" || fail "the mini-program window did not close"
  sleep 10
  kill -0 "$run_pid" 2>/dev/null || fail "the program ended after the window closed"
  result=$(rss_kib "$run_pid")
  tree_result=$(rss_tree_kib "$run_pid")
  stop_run
}

run_from_private_copy
prepare_demo
prepare_large
a=() b=() c=() ct=() d=() e=()
for run in $(seq "$runs"); do
  fresh_home
  measure bare "$bare" --text && b+=("$result")
  fresh_home
  measure signin "$host" && a+=("$result")
  use_home "$work/demo"
  measure demo "$host" && d+=("$result")
  use_home "$work/large"
  measure large "$host" && e+=("$result")
  line="run $run: (b) bare $(mib "${b[-1]}") MiB; (a) sign-in $(mib "${a[-1]}") MiB; (d) demo, \"general\""
  line+=" $(mib "${d[-1]}") MiB; (e) large $(mib "${e[-1]}") MiB"
  if [ "$with_window" = 1 ]; then
    measure_after_window && c+=("$result") && ct+=("$tree_result")
    line+="; (c) after a mini-program window $(mib "${c[-1]}") MiB ($(mib "${ct[-1]}") MiB with its browser processes)"
  fi
  echo "$line"
done

mb=$(median "${b[@]}") ma=$(median "${a[@]}") md=$(median "${d[@]}") me=$(median "${e[@]}")
echo "median of $runs starts, resident 10 s after exec:"
ratio() { awk -v a="$1" -v b="$mb" 'BEGIN { printf "%.2fx", a / b }'; }
printf '  (b) bare Qt Quick window, one text:  %7s MiB\n' "$(mib "$mb")"
printf '  (a) sign-in screen, fresh HOME:      %7s MiB  %s\n' "$(mib "$ma")" "$(ratio "$ma")"
printf '  (d) demo signed in, "general" open:  %7s MiB  %s\n' "$(mib "$md")" "$(ratio "$md")"
printf '  (e) large account, home frame shown: %7s MiB  %s\n' "$(mib "$me")" "$(ratio "$me")"
if [ "$with_window" = 1 ]; then
  mc=$(median "${c[@]}") mct=$(median "${ct[@]}")
  printf '  (c) after one mini-program window:   %7s MiB (%s MiB with its browser processes)\n' \
    "$(mib "$mc")" "$(mib "$mct")"
fi

# The medians of every kind per figure, and the client's top mapped files beside the bare window's.
python3 - "$work/figures" <<'PY'
import collections, glob, os, statistics, sys
figures = ["bare", "signin", "demo", "large"]
values = {f: collections.defaultdict(list) for f in figures}
runs = collections.Counter()
for path in sorted(glob.glob(os.path.join(sys.argv[1], "*.*"))):
    figure = os.path.basename(path).split(".")[0]
    runs[figure] += 1
    one = {}
    for line in open(path):
        key, value = line.rstrip("\n").split("\t")
        one[key] = int(value)
    # glibc hands the threads past the arena cap to the arenas in turn, the main thread's among them, so the split
    # of the heap between the two moves from start to start; their sum is what compares.
    if "main heap" in one and "thread arenas" in one:
        one["  main heap + arenas"] = one["main heap"] + one["thread arenas"]
    for key, value in one.items():
        values[figure][key].append(value)
def med(figure, key):
    got = values[figure].get(key, [])
    return statistics.median(got + [0] * (runs[figure] - len(got))) if runs[figure] else 0
mib = lambda k: f"{k / 1024:8.1f}"
print("\nwhere it lies (medians, MiB):        bare  sign-in     demo    large  sign-in - bare")
for key in ("total", "main heap", "thread arenas", "  main heap + arenas", "thread stacks", "other blocks",
            "  largest other block", "relocations", "mapped files", "shared memory"):
    row = [med(f, key) for f in figures]
    print(f"  {key:<30}" + "".join(mib(v) for v in row) + mib(row[1] - row[0]))
print("  " + f"{'threads':<30}" + "".join(f"{med(f, 'threads'):8.0f}" for f in figures))
names = sorted({k for f in figures for k in values[f] if k.startswith("thread:")},
               key=lambda k: -med("signin", k))
print("threads by name (sign-in / bare): " + ", ".join(
    f"{k[7:]} {med('signin', k):.0f}/{med('bare', k):.0f}" for k in names if med("signin", k) or med("bare", k)))
top = sorted((k for k in values["signin"] if k.startswith("file:")), key=lambda k: -med("signin", k))[:12]
print("top mapped files of the sign-in screen (resident MiB, sign-in / bare / large):")
for k in top:
    print(f"  {k[5:]:<40}{mib(med('signin', k))}{mib(med('bare', k))}{mib(med('large', k))}")
# What the demo start holds over the sign-in screen, by kind, mapped file and thread.
grown = lambda k: med("demo", k) - med("signin", k)
print("what the demo start adds over the sign-in screen (resident MiB, demo - sign-in):")
print("  by kind: " + ", ".join(f"{k.strip()} {grown(k) / 1024:+.1f}" for k in (
    "main heap", "thread arenas", "  main heap + arenas", "thread stacks", "other blocks", "relocations",
    "mapped files", "shared memory")))
added = sorted((k for k in set(values["demo"]) | set(values["signin"]) if k.startswith("file:")), key=grown)[::-1]
print("  mapped files: " + ", ".join(f"{k[5:]} {grown(k) / 1024:+.1f}" for k in added[:10]))
threads = sorted((k for k in set(values["demo"]) | set(values["signin"]) if k.startswith("thread:")),
                 key=lambda k: -abs(grown(k)))
print(f"  threads {grown('threads'):+.0f}: " + ", ".join(f"{k[7:]} {grown(k):+.0f}" for k in threads if grown(k)))
PY

# The heap by owner: one start of each under heaptrack, which slows it down: killed 20 s after exec (a signed-in
# one 10 s after its home frame), so that what it still holds then is not freed by a clean exit first. Both the
# heap at its peak and the heap held at the kill.
[ "${HEAPTRACK:-1}" = 0 ] && exit 0
command -v heaptrack >/dev/null || { echo "heaptrack is not installed: no heap by owner"; exit 0; }
heap() {  # name program arguments...
  local name=$1 program=$2; shift 2
  started=$(now_ms)
  local with=()
  [ "$name" != bare ] && with=("${client_env[@]}")
  "${with[@]}" heaptrack -o "$work/heap.$name" "$program" "$@" >"$work/run.log" 2>&1 &
  run_pid=$!
  local child=""
  for _ in $(seq 100); do
    child=$(pgrep -P "$run_pid" -x "$(basename "$program" | cut -c1-15)" | head -n 1)
    [ -n "$child" ] && break
    sleep 0.1
  done
  [ -n "$child" ] || fail "$program did not start under heaptrack"
  if [ "$name" = demo ] || [ "$name" = large ]; then
    # Slowed down, a signed-in start takes longer than 20 s to its home: 10 s after the home frame.
    for _ in $(seq 900); do grep -q "^home frame " "$work/run.log" && break; sleep 0.1; done
    grep -q "^home frame " "$work/run.log" ||
      { echo "heaptrack: the $name start showed no home within 90 s; its log ends:"; tail -n 12 "$work/run.log"; }
    sleep 10
  else
    sleep 20
  fi
  kill -KILL "$child" 2>/dev/null
  wait "$run_pid" 2>/dev/null
  run_pid=""
  local data
  data=$(ls "$work/heap.$name".* 2>/dev/null | head -n 1)
  [ -n "$data" ] || fail "heaptrack wrote no data for $name"
  heaptrack_print -f "$data" --print-peaks=0 --print-allocators=0 --print-temporary=0 --print-leaks=0 \
    --flamegraph-cost-type peak -F "$work/heap.$name.stacks" >"$work/heap.$name.txt" 2>/dev/null
  heaptrack_print -f "$data" --print-peaks=0 --print-allocators=0 --print-temporary=0 --print-leaks=0 \
    --flamegraph-cost-type leaked -F "$work/heap.$name.held" >/dev/null 2>&1
}
fresh_home
heap bare "$bare" --text
fresh_home
heap signin "$host"
use_home "$work/demo"
heap demo "$host"
use_home "$work/large"
heap large "$host"
python3 - "$work/heap.bare" "$work/heap.signin" "$work/heap.demo" "$work/heap.large" <<'PY'
import collections, re, sys
# The owner of an allocation: its innermost frame that belongs to a known part.
owners = [
    ("QML type registration", r"qml_register_types|QQmlPrivate::qmlregister|QQmlMetaType::register"),
    ("QML engine and compiled QML", r"^QV4|QQml|QJS|^QQmlJS|qmlcache|QQmlTypeLoader"),
    ("Qt Quick items and scene graph", r"^QQuick|^QSG|QQuickWindow"),
    ("fonts", r"^QFont|FontEngine|^FT_|^Fc|^hb_|QTextEngine|QRawFont"),
    ("GL driver", r"^gl[A-Z]|llvm|^lp_|gallivm|^st_|^_mesa|^dri|glx|^util_|^pipe_|^nir_|^u_"),
    ("X11 and xcb", r"^xcb_|^QXcb|^_X|^X[A-Z]"),
    ("D-Bus", r"^QDBus|^dbus_"),
    ("network and TLS", r"^QNetwork|^QHttp|^QSsl|^SSL|^CRYPTO|^EVP|^OPENSSL|^QTcp|^QAbstractSocket"),
    ("SQLite", r"^sqlite3"),
    ("protobuf", r"google::protobuf"),
    ("images", r"^QImage|^QPixmap|^png_|^QSvg|QIcon"),
    ("dynamic loader", r"^_dl_|^dl_open|^dlopen|^_dl"),
    ("Qt meta-types and resources", r"^QMetaType|^QResource|qRegisterResourceData|QMetaObject"),
]
owners = [(name, re.compile(p)) for name, p in owners]
# The owner and the frame that named it.
def owner(frames):
    for frame in reversed(frames):
        m = re.match(r"(?:.*\s)?(korvella::[a-z_0-9]+)", frame)
        if m:
            return m[1], frame
        for name, pattern in owners:
            if pattern.search(frame):
                return name, frame
    return "other", frames[-1] if frames else "?"
def by_owner(stacks, frames=None):
    total = collections.Counter()
    for line in open(stacks):
        stack, _, cost = line.rstrip("\n").rpartition(" ")
        if stack and cost.isdigit():
            name, frame = owner(stack.split(";"))
            total[name] += int(cost)
            if frames is not None:
                frames[name][re.sub(r"\(.*", "", frame)[:70]] += int(cost)
    return total
# The thread that made an allocation, from the frames nearest its entry.
threads = [("render thread", re.compile(r"renderSceneGraph|syncSceneGraph|QSGRenderThread|QSGRhiSupport|^QRhi")),
           ("QML loader thread", re.compile(r"^QQmlTypeLoader|^QQmlThread")),
           ("database workers", re.compile(r"WorkerCore"))]
def thread(frames):
    if not any("start_thread" in f for f in frames[:3]):
        return "main thread"
    for name, pattern in threads:
        if any(pattern.search(f) for f in frames[:20]):
            return name
    return "other threads"
def by_thread(stacks):
    total = collections.Counter()
    for line in open(stacks):
        stack, _, cost = line.rstrip("\n").rpartition(" ")
        if stack and cost.isdigit():
            total[thread(stack.split(";"))] += int(cost)
    return total
kept = {}
labels = {"bare": "bare window", "signin": "sign-in screen", "demo": 'demo account, "general" open',
          "large": "large account, home frame shown"}
for path in sys.argv[1:]:
    label = labels[path.rpartition(".")[2]]
    peak = re.search(r"peak heap memory consumption: (\S+)", open(path + ".txt").read())
    frames = collections.defaultdict(collections.Counter)
    peaked, held = by_owner(path + ".stacks"), by_owner(path + ".held", frames)
    print(f"heap under heaptrack, {label}: peak {peak[1] if peak else '?'}, held at the kill "
          f"{sum(held.values()) / 1048576:.1f} MiB; by owner (MiB, at the peak / held):")
    for name, _ in (peaked + held).most_common(16):
        print(f"  {name:<40}{peaked[name] / 1048576:8.1f}{held[name] / 1048576:8.1f}")
    # Where the largest owners' held heap was made: the frames that named them.
    for name, _ in held.most_common(4):
        print(f"  held by {name}: " + ", ".join(f"{f} {c / 1048576:.1f}" for f, c in frames[name].most_common(5)))
    kept[path.rpartition(".")[2]] = (held, frames)
    print("  held by thread (MiB): " + ", ".join(f"{name} {c / 1048576:.1f}"
                                                for name, c in by_thread(path + ".held").most_common()))
# What the demo start holds over the sign-in screen, by owner and by the frames that named them.
(signin, _), (demo, frames) = kept["signin"], kept["demo"]
print("heap the demo start holds over the sign-in screen (MiB, demo - sign-in; the frames of the demo's):")
for name in sorted(set(demo) | set(signin), key=lambda n: signin[n] - demo[n])[:10]:
    top = ", ".join(f"{f} {c / 1048576:.1f}" for f, c in frames[name].most_common(3))
    print(f"  {name:<40}{(demo[name] - signin[name]) / 1048576:+8.1f}  {top}")
PY
