#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) and
# runs each for the given number of seconds, starting from fuzz/corpus/<name>/.
#   scripts/fuzz.sh                 60 s each
#   scripts/fuzz.sh 3600 ini        one hour of the INI target
#   scripts/fuzz.sh 5               the short run of ./test.sh
# New inputs found go to build-fuzz/corpus/<name>/ (the seeds stay as they are); a crash
# leaves its input in build-fuzz/ and makes the script fail.
set -euo pipefail
source "$(dirname "$0")/common.sh"
seconds="${1:-60}"
shift || true
fuzz_dir="${LANCHENG_FUZZ_BUILD_DIR:-$lancheng_root/build-fuzz}"
if [ ! -f "$fuzz_dir/build.ninja" ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$lancheng_root/fuzz" -B "$fuzz_dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" >/dev/null
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$lancheng_root"/fuzz/*_fuzz.cpp; do
    n="$(basename "$f" _fuzz.cpp)"
    targets+=("$n")
  done
fi
cmake --build "$fuzz_dir" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"
# The poem pages are answered from the main build's poem database when there is one.
if [ -z "${LANCHENG_POETRY_DB:-}" ] && [ -f "$build_dir/poetry/poems.db" ]; then
  export LANCHENG_POETRY_DB="$build_dir/poetry/poems.db"
fi
# The targets run side by side, as many at a time as there are cores.
run_target() {
  local t="$1"
  mkdir -p "$fuzz_dir/corpus/$t"
  (cd "$fuzz_dir" && UBSAN_OPTIONS=print_stacktrace=1 "./fuzz_$t" -max_total_time="$seconds" \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    "corpus/$t" "$lancheng_root/fuzz/corpus/$t" >"$fuzz_dir/fuzz_$t.log" 2>&1)
}
report_target() {
  local t="$1" rc="$2" log="$fuzz_dir/fuzz_$1.log"
  if [ "$rc" != 0 ]; then
    echo "fuzz_$t: FAILED (see $log)"
    tail -n 40 "$log"
    return 1
  fi
  runs="$(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')"
  echo "fuzz_$t: ${seconds} s, $runs inputs, no failure"
}
status=0
jobs_at_once="$(nproc)"
for ((i = 0; i < ${#targets[@]}; i += jobs_at_once)); do
  batch=("${targets[@]:i:jobs_at_once}")
  pids=()
  for t in "${batch[@]}"; do
    run_target "$t" &
    pids+=($!)
  done
  for k in "${!batch[@]}"; do
    rc=0
    wait "${pids[$k]}" || rc=$?
    report_target "${batch[$k]}" "$rc" || status=1
  done
done
exit $status
