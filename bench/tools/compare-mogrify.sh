#!/usr/bin/env bash
# Re-saving 1,000 mixed images (BMP, PNG, JPEG and GIF, 640 x 480, made by ImageMagick) to GIF
# and to BMP: our re-saver's worker (resave_bench) beside ImageMagick's mogrify on one thread.
# Prints images per second for both and the ratio (ours / mogrify; above 1 is faster).
#   bench/tools/compare-mogrify.sh [build folder]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
bench="$build/bench/tools/resave_bench"
[ -x "$bench" ] || cmake --build "$build" --target resave_bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
src="$work/src"
mkdir -p "$src"

# 25 different pictures per type, each copied ten times: 1,000 files.
n=0
for type in bmp png jpg gif; do
  for seed in $(seq 1 25); do
    base="$work/base-$type-$seed.$type"
    convert -seed "$seed" -size 640x480 plasma:fractal "$base"
    for copy in $(seq 0 9); do
      n=$((n + 1))
      cp "$base" "$src/$(printf 'img%04d' "$n").$type"
    done
  done
done
echo "source: $(ls "$src" | wc -l) files"

now() { date +%s.%N; }
for target in gif bmp; do
  ours="$work/ours-$target"
  theirs="$work/mogrify-$target"
  mkdir -p "$ours" "$theirs"
  sync
  t0=$(now)
  "$bench" "$src" "$ours" "$target" > "$work/ours.txt"
  t1=$(now)
  MAGICK_THREAD_LIMIT=1 mogrify -limit thread 1 -path "$theirs" -format "$target" "$src"/*
  t2=$(now)
  grep -E "OK:" "$work/ours.txt"
  python3 - "$t0" "$t1" "$t2" "$target" "$(ls "$ours" | wc -l)" "$(ls "$theirs" | wc -l)" <<'PY'
import sys
t0, t1, t2 = map(float, sys.argv[1:4])
target, ours_files, theirs_files = sys.argv[4], int(sys.argv[5]), int(sys.argv[6])
ours, theirs = t1 - t0, t2 - t1
print(f"to {target}: ours {ours:.2f} s ({ours_files / ours:.1f} images/s), "
      f"mogrify {theirs:.2f} s ({theirs_files / theirs:.1f} images/s), "
      f"ratio {theirs / ours:.2f}")
PY
done
