#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: a short run of each fuzz
# target (LANCHENG_FUZZ_SECONDS, default 5 s; 0 skips them; scripts/fuzz.sh runs them long),
# then the whole suite.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
ensure_packages
# Warnings as errors where the compiler is known: CI runs LANCHENG_WERROR=ON ./test.sh (.ci/run).
# Another compiler version may warn where this one does not, so by default a warning is shown
# and the run goes on.
cmake_settings=()
if [ -n "${LANCHENG_WERROR:-}" ]; then
  cmake_settings+=(-DLANCHENG_WERROR="$LANCHENG_WERROR")
fi
configure_and_build
fuzz_seconds="${LANCHENG_FUZZ_SECONDS:-5}"
if [ "$fuzz_seconds" != 0 ]; then
  "$lancheng_root/scripts/fuzz.sh" "$fuzz_seconds"
fi
cd "$build_dir"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" "$@"
