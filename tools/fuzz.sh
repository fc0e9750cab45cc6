#!/usr/bin/env bash
# Builds the fuzz harnesses of the decoders (fuzz preset: clang 14, libFuzzer, ASan, UBSan; no application) and
# runs each over its seed corpus and the kept reproducers, then for FUZZ_SECONDS (20) of new inputs, as many at
# once as there are cores. Any finding fails the run; its input is kept in build/fuzz/findings/.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

seconds=${FUZZ_SECONDS:-20}
harnesses=(fuzz_socket_frame fuzz_records fuzz_box_value fuzz_box_file)
start=$SECONDS

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -- -j"$(nproc)"
echo "fuzz.sh: build took $((SECONDS - start)) s"

out=build/fuzz
rm -rf "$out/corpus" "$out/findings" "$out/logs"
mkdir -p "$out/findings" "$out/logs"
python3 fuzz/make_corpus.py "$out/corpus"

# Records whose content is JSON text of its own need room for a nesting past the parser's bound.
declare -A max_len=([fuzz_records]=32768)

run() {
  local h=$1
  # New inputs go to a scratch folder, so every run starts from the same seeds.
  mkdir -p "$out/corpus/$h.new"
  timeout $((seconds + 120)) "$out/fuzz/$h" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    ${max_len[$h]:+-max_len=${max_len[$h]}} \
    -artifact_prefix="$out/findings/$h-" -print_final_stats=1 "$out/corpus/$h.new" "$out/corpus/$h" \
    >"$out/logs/$h.log" 2>&1
}

declare -A pids
failed=0
running=0
finish_one() {
  local h=$1
  if wait "${pids[$h]}"; then
    echo "fuzz.sh: $h: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$out/logs/$h.log" | grep -o '[0-9]*$') runs, no finding"
  else
    failed=1
    echo "fuzz.sh: $h FAILED; the end of its log ($out/logs/$h.log):"
    tail -n 40 "$out/logs/$h.log"
  fi
}
queue=()
for h in "${harnesses[@]}"; do
  run "$h" &
  pids[$h]=$!
  queue+=("$h")
  if [ ${#queue[@]} -ge "$(nproc)" ]; then
    finish_one "${queue[0]}"
    queue=("${queue[@]:1}")
  fi
done
for h in "${queue[@]}"; do finish_one "$h"; done

echo "fuzz.sh: took $((SECONDS - start)) s"
exit $failed
