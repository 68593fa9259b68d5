#!/usr/bin/env bash
# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer (gcc), in
# build-asan/. Any report fails the test that caused it. Arguments go to ctest.
set -euo pipefail
source "$(dirname "$0")/common.sh"
asan_dir="${LANCHENG_ASAN_BUILD_DIR:-$lancheng_root/build-asan}"
if [ ! -f "$asan_dir/build.ninja" ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$lancheng_root" -B "$asan_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLANCHENG_ASAN=ON -DLANCHENG_BENCH=OFF "${launcher[@]}"
fi
cmake --build "$asan_dir"
cd "$asan_dir"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" "$@"
