#!/usr/bin/env bash
# Compares two builds of lancheng-cli with one benchmark of bench_cli, in alternating rounds so
# that a change in the machine's load falls on both: prints each round's counter and the medians.
#   bench/compare_cli.sh BENCH_CLI_BINARY OLD_CLI NEW_CLI [FILTER] [COUNTER] [ROUNDS]
# e.g. bench/compare_cli.sh build/bench/bench_cli /work/main/build/lancheng-cli \
#        build/lancheng-cli BM_BaziBatchPerReading us/reading 5
set -euo pipefail
bench="$1" old="$2" new="$3"
filter="${4:-BM_BaziBatchPerReading}" counter="${5:-us/reading}" rounds="${6:-5}"

one_run() {
  LANCHENG_BENCH_CLI="$1" "$bench" --benchmark_filter="^${filter}(/|\$)" \
    --benchmark_format=json 2>/dev/null |
    python3 -c 'import json,sys; print(json.load(sys.stdin)["benchmarks"][0][sys.argv[1]])' \
      "$counter"
}

median() { sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

old_values=() new_values=()
for ((i = 1; i <= rounds; i++)); do
  o=$(one_run "$old")
  n=$(one_run "$new")
  old_values+=("$o") new_values+=("$n")
  echo "round $i: old $o new $n"
done
old_median=$(printf '%s\n' "${old_values[@]}" | median)
new_median=$(printf '%s\n' "${new_values[@]}" | median)
echo "median $counter: old $old_median new $new_median"
python3 -c "import sys; print('new/old %.3f' % (float(sys.argv[2]) / float(sys.argv[1])))" \
  "$old_median" "$new_median"
