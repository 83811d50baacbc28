#!/usr/bin/env bash
# Start-up time to the visible main window, Vellumora beside gLabels (glabels-3), on a real X
# server: the median of three starts each, taken in turns after one start each to warm the
# caches. Vellumora is timed twice: with the Single page as the last page shown, and with the
# News page (its web view is then made at start-up).
#
#   bench/startup/compare_startup.sh [PROGRAM_FOLDER]    (default: build/program)
#
# Uses $DISPLAY when set, else starts its own Xvfb. Run as root, the programs run as "nobody":
# as root Vellumora does not start the web engine at all, which would leave the News case
# unmeasured. Needs xdotool; glabels-3 comes from the Debian package glabels.
set -euo pipefail

program_folder=$(realpath "${1:-build/program}")
rounds=3
for tool in xdotool glabels-3 Xvfb; do
  command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/startup-bench.XXXXXX")
chmod 755 "$work"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  exec 3<> "$work/displayfd"
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do
    num=$(head -n1 "$work/displayfd" 2>/dev/null || true)
    [ -n "$num" ] && break
    sleep 0.1
  done
  export DISPLAY=":$num"
fi

# Each program runs from a folder and a home of its own, as the user given.
run_as=()
owner=$(id -un)
if [ "$(id -u)" = 0 ]; then
  run_as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  owner=nobody
fi
for kind in single news glabels; do
  mkdir -p "$work/$kind/home" "$work/$kind/runtime"
  chmod 700 "$work/$kind/runtime"
done
cp -rL "$program_folder" "$work/single/program"
cp -rL "$program_folder" "$work/news/program"
chown -R "$owner" "$work"/single "$work"/news "$work"/glabels

# The News case: the settings say the News page, the last tab, was the last one shown (a page
# past the end stands for the last).
mkdir -p "$work/news/program/Setting"
printf '\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n[KEY_STMAINLASTPG]99\r\n<LIST>\r\n' \
  >"$work/news/program/Setting/Vellumora.set"
chown -R "$owner" "$work/news/program/Setting"

now_ms() { date +%s%3N; }

# Starts one program, waits for its window of that title to be visible, answers the time in
# milliseconds and ends the program (by its process id).
time_start() {
  local kind=$1 title=$2
  shift 2
  local started pid shown
  started=$(now_ms)
  env HOME="$work/$kind/home" XDG_RUNTIME_DIR="$work/$kind/runtime" \
    XDG_CACHE_HOME="$work/$kind/home/.cache" "${run_as[@]}" "$@" >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || { echo "$kind ended before its window showed" >&2; exit 1; }
    sleep 0.01
  done
  shown=$(now_ms)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  # Let the web engine's helpers end with it before the next start.
  sleep 1
  echo $((shown - started))
}

median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }

single=() news=() glabels=()
for round in $(seq 0 "$rounds"); do
  s=$(time_start single '^Vellumora$' "$work/single/program/vellumora")
  n=$(time_start news '^Vellumora - News$' "$work/news/program/vellumora")
  g=$(time_start glabels 'gLabels$' glabels-3)
  [ "$round" = 0 ] && continue  # the warming start
  single+=("$s") news+=("$n") glabels+=("$g")
done

printf 'start-up to the visible main window, median of %d (ms; each start)\n' "$rounds"
printf '  Vellumora, Single page last: %5d   (%s)\n' "$(median "${single[@]}")" "${single[*]}"
printf '  Vellumora, News page last:   %5d   (%s)\n' "$(median "${news[@]}")" "${news[*]}"
printf '  gLabels (glabels-3):         %5d   (%s)\n' "$(median "${glabels[@]}")" "${glabels[*]}"
