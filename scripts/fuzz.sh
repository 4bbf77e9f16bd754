#!/usr/bin/env bash
# Builds the fuzz harnesses (clang, libFuzzer, address and undefined-behaviour sanitizers) into
# build-fuzz/ and runs each for the given time, niced, at most two at a time.
#
#   bash scripts/fuzz.sh [seconds per harness] [harness ...]
#
# Default: 600 seconds, every harness. Each run starts from tests/fuzz/corpus/<name> and keeps
# what it finds in build-fuzz/corpus/<name>; a crash, leak, timeout or sanitizer report is left
# as build-fuzz/findings/<name>/crash-* (or leak-*, timeout-*) and the script exits non-zero.
# The summary line of each run (runs, execs per second) is in build-fuzz/logs/<name>.log.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
shift || true
all=(rtf ini paradox dbase memo macro filter wire)
harnesses=("${@:-${all[@]}}")
[ ${#harnesses[@]} -eq 0 ] && harnesses=("${all[@]}")

bash scripts/install-deps.sh --fuzz
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMERVOLT_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz --parallel "${FUZZ_BUILD_JOBS:-4}" \
  $(printf -- '--target fuzz_%s ' "${harnesses[@]}")

mkdir -p build-fuzz/logs
run() {
  local name="$1"
  mkdir -p "build-fuzz/corpus/$name" "build-fuzz/findings/$name"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  QT_QPA_PLATFORM=offscreen nice -n 19 "build-fuzz/bin/fuzz_$name" \
    -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/findings/$name/" \
    "build-fuzz/corpus/$name" "tests/fuzz/corpus/$name" >"build-fuzz/logs/$name.log" 2>&1
}

status=0
pids=()
names=()
for name in "${harnesses[@]}"; do
  run "$name" &
  pids+=($!)
  names+=("$name")
  if [ ${#pids[@]} -ge 2 ]; then
    wait "${pids[0]}" || { echo "fuzz_${names[0]}: findings, see build-fuzz/logs/${names[0]}.log"; status=1; }
    pids=("${pids[@]:1}")
    names=("${names[@]:1}")
  fi
done
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || { echo "fuzz_${names[$i]}: findings, see build-fuzz/logs/${names[$i]}.log"; status=1; }
done
for name in "${harnesses[@]}"; do
  printf '%-8s %s\n' "$name" "$(grep -E '^stat::number_of_executed_units|^stat::average_exec_per_sec|^stat::peak_rss_mb' "build-fuzz/logs/$name.log" | tr '\n' ' ')"
done
exit $status
