#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: a short run of each fuzz
# target (LANCHENG_FUZZ_SECONDS, default 5 s; 0 skips them; scripts/fuzz.sh runs them long),
# then the whole suite.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
ensure_packages
# Warnings as errors (-DLANCHENG_WERROR=ON) is switched on once a full build of every target
# has been seen warning-free on this compiler.
cmake_settings=()
configure_and_build
fuzz_seconds="${LANCHENG_FUZZ_SECONDS:-5}"
if [ "$fuzz_seconds" != 0 ]; then
  "$lancheng_root/scripts/fuzz.sh" "$fuzz_seconds"
fi
cd "$build_dir"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" "$@"
