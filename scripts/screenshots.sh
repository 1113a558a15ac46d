#!/usr/bin/env bash
# Pictures of Branchwick's windows for the documentation: builds the picture
# tool, runs it on a private X server and saves the PNGs into docs/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
# shellcheck source=xvfb.sh
source "$top/scripts/xvfb.sh"
cmake -S "$top" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target window_screenshots template_window_screenshot
start_private_xvfb
mkdir -p "$top/docs"
QT_QPA_PLATFORM=xcb "$build/tests/exe/windows/window_screenshots" "$top/docs"
# Once more as on a desktop with only Noto Sans CJK JP, at twice the size.
fonts=$(mktemp -d)
trap 'rm -rf "$fonts"' EXIT
mkdir "$fonts/files"
ln -s /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc \
  "$fonts/files/"
printf '<?xml version="1.0"?>\n<fontconfig><dir>%s</dir><cachedir>%s</cachedir></fontconfig>\n' \
  "$fonts/files" "$fonts/cache" >"$fonts/fonts.conf"
FONTCONFIG_FILE=$fonts/fonts.conf QT_SCALE_FACTOR=2 QT_QPA_PLATFORM=xcb \
  "$build/tests/exe/windows/window_screenshots" "$top/docs" noto_x2_
# Create's template window, offscreen on templates of its own.
QT_QPA_PLATFORM=offscreen "$build/tests/make/template_window_screenshot" "$top/docs/template_window.png"
ls "$top"/docs/*form*.png "$top"/docs/template_window.png
