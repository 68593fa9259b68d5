#!/usr/bin/env bash
# Installs what is missing, builds, and starts the naming workbench.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
ensure_packages
configure_and_build --target lancheng

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<MSG
There is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set).
  - on a desktop session, run ./run.sh from a terminal inside it;
  - on a server, start it on a virtual display:  xvfb-run -a ./run.sh   (apt-get install xvfb)
  - or without any display at all:              QT_QPA_PLATFORM=offscreen ./run.sh
MSG
  exit 1
fi
exec "$build_dir/lancheng" "$@"
