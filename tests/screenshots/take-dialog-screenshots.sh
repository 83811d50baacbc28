#!/usr/bin/env bash
# Takes one screenshot of each custom control and dialog under Xvfb, for looking at (not for
# comparing: fonts differ between machines). Usage:
#   tests/screenshots/take-dialog-screenshots.sh [output folder]   (default: build/screenshots)
# BUILD_DIR chooses the build folder (default: build).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build}
out=${1:-$build/screenshots}
cmake --build "$build" --target vellumora_dialog_screenshots vellumora_button_bitmaps
mkdir -p "$out"
VELLUMORA_PROGRAM_DIR="$build/program" VELLUMORA_SOURCE_DIR="$root" \
  xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$build/tests/tools/vellumora_dialog_screenshots" "$out"
