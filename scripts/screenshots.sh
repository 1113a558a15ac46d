#!/usr/bin/env bash
# Pictures of Branchwick's windows for the documentation: builds the picture
# tool, runs it on a private X server and saves the PNGs into docs/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
# shellcheck source=xvfb.sh
source "$top/scripts/xvfb.sh"
cmake -S "$top" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target window_screenshots
start_private_xvfb
mkdir -p "$top/docs"
QT_QPA_PLATFORM=xcb "$build/tests/exe/windows/window_screenshots" "$top/docs"
ls "$top"/docs/form*.png
