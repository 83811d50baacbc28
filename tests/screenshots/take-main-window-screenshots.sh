#!/usr/bin/env bash
# Takes screenshots of the main window under Xvfb: the Single page without and with a project,
# the News page and the Project menu open, for looking at (not for comparing: fonts differ
# between machines). Usage:
#   tests/screenshots/take-main-window-screenshots.sh [output folder]   (default: build/screenshots)
# BUILD_DIR chooses the build folder (default: build).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build}
out=${1:-$build/screenshots}
cmake --build "$build" --target vellumora_main_window_screenshots vellumora_button_bitmaps vellumora
mkdir -p "$out"
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
VELLUMORA_PROGRAM_DIR="$build/program" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" \
  QTWEBENGINE_DISABLE_SANDBOX=1 xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$build/tests/app/vellumora_main_window_screenshots" "$out"
