#!/usr/bin/env bash
# The suite built with AddressSanitizer and UndefinedBehaviorSanitizer (gcc), in build-asan/.
# Any report fails the test that caused it (a leak, an overflow, undefined behaviour).
#   scripts/sanitize.sh             every test, the windows' too
#   scripts/sanitize.sh --core      the core tests only (no window is built or run)
# Further arguments go to ctest.
set -euo pipefail
source "$(dirname "$0")/common.sh"
asan_dir="${LANCHENG_ASAN_BUILD_DIR:-$lancheng_root/build-asan}"
core=0
if [ "${1:-}" = "--core" ]; then
  core=1
  shift
fi
if [ ! -f "$asan_dir/build.ninja" ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$lancheng_root" -B "$asan_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLANCHENG_ASAN=ON -DLANCHENG_BENCH=OFF -DLANCHENG_PCH=OFF "${launcher[@]}"
fi
ctest_args=()
if [ $core = 1 ]; then
  targets=(lancheng-cli lancheng-vendor-server)
  for d in "$lancheng_root"/tests/*/; do
    d="$(basename "$d")"
    case "$d" in support | ui | data) continue ;; esac
    ls "$lancheng_root/tests/$d"/*.cpp >/dev/null 2>&1 && targets+=("test_$d")
  done
  cmake --build "$asan_dir" --target "${targets[@]}"
  ctest_args=(-E '^(test_ui_|test_install$)')  # the install check needs the window program
else
  cmake --build "$asan_dir"
fi
cd "$asan_dir"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" "${ctest_args[@]}" "$@"
