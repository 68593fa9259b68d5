#!/usr/bin/env bash
# The suite built with AddressSanitizer (leak detection on) and UndefinedBehaviorSanitizer (gcc),
# in build-asan/. Any report fails the test that caused it: a leak (a thread or window never
# deleted), an overflow, a use after free, undefined behaviour. CI runs it whole.
#   scripts/sanitize.sh             every test, the windows' too
#   scripts/sanitize.sh --core      the core tests only (no window is built or run)
# Further arguments go to ctest, e.g. scripts/sanitize.sh -R super_filter.
# A leak inside a system library the windows load, which is not ours, may be listed in
# scripts/lsan.supp; nothing of this project ever is.
set -euo pipefail
source "$(dirname "$0")/common.sh"
asan_dir="${LANCHENG_ASAN_BUILD_DIR:-$lancheng_root/build-asan}"
core=0
if [ "${1:-}" = "--core" ]; then
  core=1
  shift
fi
# Optimised lightly and with line tables only (-O1 -g1): a report still names function, file and
# line, and a window file compiles in about half the time -O2 -g takes. Precompiled headers as in
# the main build; the clang fuzz build compiles the core without them, so a core file that
# forgets an include still fails there.
settings=(-DLANCHENG_ASAN=ON -DLANCHENG_BENCH=OFF -DLANCHENG_PCH=ON
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG")
if [ ! -f "$asan_dir/build.ninja" ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$lancheng_root" -B "$asan_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "${settings[@]}" "${launcher[@]}"
else
  cmake -S "$lancheng_root" -B "$asan_dir" "${settings[@]}" >/dev/null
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
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$lancheng_root/scripts/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" "${ctest_args[@]}" "$@" || {
  # Qt is built without frame pointers, so the quick unwinder stops at its first frame: a leak
  # allocated inside Qt names Qt's function alone. The slow unwinder names our caller too.
  echo "For whole stacks of a leak: ASAN_OPTIONS=$ASAN_OPTIONS:fast_unwind_on_malloc=0" \
    "scripts/sanitize.sh -R <test>" >&2
  exit 1
}
