#!/usr/bin/env bash
# Takes screenshots of the preview sheet (both pages) and the close-up view of a Single, a
# Multiple and a Format project under Xvfb, for looking at (not for comparing: fonts differ
# between machines). Usage:
#   tests/screenshots/take-preview-screenshots.sh [output folder]   (default: build/screenshots)
# BUILD_DIR chooses the build folder (default: build).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build}
out=${1:-$build/screenshots}
cmake --build "$build" --target vellumora_preview_screenshots vellumora_button_bitmaps
mkdir -p "$out"
VELLUMORA_PROGRAM_DIR="$build/program" xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$build/tests/pages/vellumora_preview_screenshots" "$out"
