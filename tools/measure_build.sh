#!/usr/bin/env bash
# Cold-build cost of what the test command builds: each preset from an empty folder with the compiler cache off.
# Prints per preset and in total the wall time, the CPU minutes (user + sys of every job), the number of jobs,
# the largest single compiler and the peak of all compilers at once (resident memory, sampled every 0.5 s), and
# the ten costliest jobs by wall time from .ninja_log.
# Usage: tools/measure_build.sh [scratch folder, default a new temporary one]
#   PRESETS overrides the list ("name" or "name:target,target"); JOBS sets the parallel jobs (default nproc).
#   KEEP=1 keeps the scratch folder. Run it on a clean clone for figures that compare.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
scratch=${1:-$(mktemp -d /tmp/measure_build.XXXXXX)}
mkdir -p "$scratch"
scratch=$(cd "$scratch" && pwd)
jobs=${JOBS:-$(nproc)}
# The same list as tools/test.sh builds.
read -r -a presets <<<"${PRESETS:-ci release:korvella,fake_service fuzz}"
[ "${KEEP:-0}" = 1 ] || trap 'rm -rf "$scratch"' EXIT

export CCACHE_DISABLE=1
bash "$root/tools/setup.sh" >/dev/null

# Sums the resident memory of every compiler and linker running, twice a second, and keeps the peak (KiB).
sample_peak() {
  local out=$1 peak=0 now
  while :; do
    now=$(ps -C cc1plus,cc1,clang,clang++,clang-14,ld,mold,moc,rcc,qmlcachegen,qmltyperegistrar -o rss= 2>/dev/null \
      | awk '{s += $1} END {print s + 0}')
    if [ "$now" -gt "$peak" ]; then peak=$now; echo "$peak" >"$out"; fi
    sleep 0.5
  done
}

total_wall=0 total_cpu=0 total_jobs=0
summary=()
for entry in "${presets[@]}"; do
  preset=${entry%%:*}
  targets=()
  [ "$entry" != "$preset" ] && IFS=, read -r -a targets <<<"${entry#*:}"
  dir="$scratch/$preset"
  rm -rf "$dir"
  cmake --preset "$preset" -S "$root" -B "$dir" \
    >"$scratch/$preset.configure.log"
  target_args=()
  [ ${#targets[@]} -gt 0 ] && target_args=(--target "${targets[@]}")
  echo 0 >"$scratch/$preset.peak"
  sample_peak "$scratch/$preset.peak" &
  sampler=$!
  start=$(date +%s.%N)
  /usr/bin/time -f '%U %S %M' -o "$scratch/$preset.time" \
    cmake --build "$dir" -j "$jobs" "${target_args[@]}" >"$scratch/$preset.build.log" 2>&1 \
    || { kill "$sampler" 2>/dev/null || true; echo "measure_build: $preset failed; see $scratch/$preset.build.log" >&2; KEEP=1; exit 1; }
  wall=$(echo "$(date +%s.%N) - $start" | bc)
  kill "$sampler" 2>/dev/null || true
  wait "$sampler" 2>/dev/null || true
  read -r user sys maxrss <"$scratch/$preset.time"
  cpu=$(echo "($user + $sys) / 60" | bc -l)
  njobs=$(awk 'NR > 1' "$dir/.ninja_log" | wc -l)
  peak=$(cat "$scratch/$preset.peak")
  printf '%-8s wall %6.1f s  cpu %6.1f min (user %.1f + sys %.1f)  jobs %5d  largest job %5.0f MiB  peak of all %6.0f MiB\n' \
    "$preset" "$wall" "$cpu" "$(echo "$user / 60" | bc -l)" "$(echo "$sys / 60" | bc -l)" "$njobs" \
    "$(echo "$maxrss / 1024" | bc -l)" "$(echo "$peak / 1024" | bc -l)"
  echo "  costliest jobs (wall s, output):"
  # sort's own output stops early at head: pipefail must not end the script for it.
  { awk -F'\t' 'NR > 1 {printf "%8.1f  %s\n", ($2 - $1) / 1000, $4}' "$dir/.ninja_log" | sort -rn | head -10 \
    | sed 's/^/  /'; } || true
  total_wall=$(echo "$total_wall + $wall" | bc)
  total_cpu=$(echo "$total_cpu + $cpu" | bc -l)
  total_jobs=$((total_jobs + njobs))
  [ "${KEEP:-0}" = 1 ] || rm -rf "$dir"
done
printf 'total    wall %6.1f s  cpu %6.1f min  jobs %5d  (%d parallel jobs)\n' "$total_wall" "$total_cpu" "$total_jobs" "$jobs"
