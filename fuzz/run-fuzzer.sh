#!/usr/bin/env bash
# Runs one libFuzzer harness for a bounded time from a fresh working corpus seeded by the
# committed one. Usage: run-fuzzer.sh HARNESS WORK_DIR SEED_DIR SECONDS
set -eu
harness=$1 work=$2 seed=$3 seconds=$4
rm -rf "$work" && mkdir -p "$work"
dirs=("$work")
[ -d "$seed" ] && dirs+=("$seed")
exec "$harness" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -max_len=65536 \
  -print_final_stats=1 -artifact_prefix="$work/" "${dirs[@]}"
